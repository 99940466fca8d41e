// velorin_artgen OUTPUT_FOLDER — draws every picture of the program into OUTPUT_FOLDER.
#include "icon.h"
#include "model_picture.h"
#include "palette.h"
#include "res/ui_text.h"
#include "res/ui_text_catalog.h"
#include "slot_bitmaps.h"
#include "texture.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

bool loadFont(const char *dir, const char *file, const char *package)
{
    if (QFontDatabase::addApplicationFont(QString(dir) + file) < 0) {
        std::fprintf(stderr, "velorin_artgen: font %s%s is missing (Debian package %s)\n", dir, file, package);
        return false;
    }
    return true;
}

bool save(const QDir &dir, const QString &name, const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (!rgb.save(dir.filePath(name), "PNG")) {
        std::fprintf(stderr, "velorin_artgen: cannot write %s\n", qPrintable(dir.filePath(name)));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(name), rgb.width(), rgb.height());
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velorin_artgen OUTPUT_FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char *dejavu = "/usr/share/fonts/truetype/dejavu/";
    // The Japanese and Chinese captions are drawn in WenQuanYi Micro Hei.
    if (!loadFont(dejavu, "DejaVuSans.ttf", "fonts-dejavu-core") ||
        !loadFont(dejavu, "DejaVuSans-Bold.ttf", "fonts-dejavu-core") ||
        !loadFont("/usr/share/fonts/truetype/wqy/", "wqy-microhei.ttc", "fonts-wqy-microhei"))
        return 1;

    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "velorin_artgen: cannot create %s\n", argv[1]);
        return 1;
    }

    using namespace art;
    bool ok = true;
    ok &= save(out, "background_px10.png", drawModelPicture(Model::PX10));
    ok &= save(out, "background_px20.png", drawModelPicture(Model::PX20));
    ok &= save(out, "keybox.png", drawKeyBox(false));
    ok &= save(out, "keybox_selected.png", drawKeyBox(true));
    const struct {
        const char *file;
        const char *caption;
    } buttons[] = {
        {"button_defaults", QT_TRANSLATE_NOOP("CVelorinDlg", "Restore Defaults")},
        {"button_load", QT_TRANSLATE_NOOP("CVelorinDlg", "Load from Remote")},
        {"button_save", QT_TRANSLATE_NOOP("CVelorinDlg", "Save to Remote")},
    };
    for (const auto &b : buttons) {
        ok &= save(out, QString(b.file) + ".png", drawButton(b.caption, false));
        ok &= save(out, QString(b.file) + "_pressed.png", drawButton(b.caption, true));
    }
    // The captions are part of the pictures, so every translated language has
    // its own buttons, in a folder named as its translation file names it.
    for (const CatalogLanguage &language : CatalogLanguages()) {
        const QDir folder(out.filePath(QString::fromLatin1(language.name)));
        if (!folder.exists() && !QDir().mkpath(folder.path())) {
            std::fprintf(stderr, "velorin_artgen: cannot create %s\n", qPrintable(folder.path()));
            return 1;
        }
        for (const auto &b : buttons) {
            const QString caption = QString::fromUtf8(CatalogText(language.name, "CVelorinDlg", b.caption));
            ok &= save(folder, QString(b.file) + ".png", drawButton(caption, false));
            ok &= save(folder, QString(b.file) + "_pressed.png", drawButton(caption, true));
        }
    }
    ok &= save(out, "front_px10.png", drawFrontView(Model::PX10));
    ok &= save(out, "front_px20.png", drawFrontView(Model::PX20));
    ok &= save(out, "linen.png", linenTexture(QSize(350, 240), kLinen, 0x11e4u));
    for (int size : kIconSizes)
        ok &= save(out, QString("icon_%1.png").arg(size), drawIcon(size));
    return ok ? 0 : 1;
}
