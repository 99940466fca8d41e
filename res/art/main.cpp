// velorin_artgen OUTPUT_FOLDER — draws every picture of the program into OUTPUT_FOLDER.
#include "art_scale.h"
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

// Registers the font for this process only, so the pictures do not depend on the system's font
// configuration. It needs the QGuiApplication to exist; a negative id means the file could not be
// loaded.
bool loadFont(const char *dir, const char *file, const char *package)
{
    if (QFontDatabase::addApplicationFont(QString(dir) + file) < 0) {
        std::fprintf(stderr, "velorin_artgen: font %s%s is missing (Debian package %s)\n", dir, file, package);
        return false;
    }
    return true;
}

// Converting to RGB888 drops any alpha channel, so transparency survives in the files only as the
// magenta ground. Failure is reported and returned, which leaves it to the caller whether to go
// on.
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

// Exits with 2 for wrong usage, with 1 when a font, a folder or any picture fails, and with 0 only
// when everything was written.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velorin_artgen OUTPUT_FOLDER\n");
        return 2;
    }
    // Must come before the QGuiApplication, which picks its platform plugin when constructed.
    // Offscreen lets the tool run without a display, and a platform already set in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char *dejavu = "/usr/share/fonts/truetype/dejavu/";
    // The Japanese and Chinese captions are drawn in WenQuanYi Micro Hei.
    if (!loadFont(dejavu, "DejaVuSans.ttf", "fonts-dejavu-core") ||
        !loadFont(dejavu, "DejaVuSans-Bold.ttf", "fonts-dejavu-core") ||
        !loadFont("/usr/share/fonts/truetype/wqy/", "wqy-microhei.ttc", "fonts-wqy-microhei"))
        return 1;

    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders.
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "velorin_artgen: cannot create %s\n", argv[1]);
        return 1;
    }

    using namespace art;
    // Gathered with &=, which does not short-circuit: every picture is still drawn and saved after
    // one fails, and a single failure is enough for exit code 1. A folder that cannot be created
    // ends the run at once instead.
    bool ok = true;
    // Each caption serves twice: as the text on the untranslated buttons and as the key for
    // looking up its translations. QT_TRANSLATE_NOOP returns the literal unchanged and only marks
    // it for Qt's translation tools, so its context must stay the same as the one passed to
    // CatalogText below.
    const struct {
        const char *file;
        const char *caption;
    } buttons[] = {
        {"button_defaults", QT_TRANSLATE_NOOP("CVelorinDlg", "Restore Defaults")},
        {"button_load", QT_TRANSLATE_NOOP("CVelorinDlg", "Load from Remote")},
        {"button_save", QT_TRANSLATE_NOOP("CVelorinDlg", "Save to Remote")},
    };
    // Each picture at every scale, drawn from the same code: "keybox.png", "keybox@2x.png".
    for (const ArtScale &scale : kArtScales) {
        const int f = scale.factor;
        const auto name = [&scale](const QString &stem) { return stem + scale.suffix + ".png"; };
        ok &= save(out, name("background_px10"), drawModelPicture(Model::PX10, f));
        ok &= save(out, name("background_px20"), drawModelPicture(Model::PX20, f));
        ok &= save(out, name("keybox"), drawKeyBox(false, f));
        ok &= save(out, name("keybox_selected"), drawKeyBox(true, f));
        for (const auto &b : buttons) {
            ok &= save(out, name(QString(b.file)), drawButton(b.caption, false, f));
            ok &= save(out, name(QString(b.file) + "_pressed"), drawButton(b.caption, true, f));
        }
        // The captions are part of the pictures, so every translated language has
        // its own buttons, in a folder named as its translation file names it.
        for (const CatalogLanguage &language : CatalogLanguages()) {
            // The folders are visited once per scale; the second pass finds them already there.
            // File names inside are the same as for the untranslated buttons, so only the folder
            // tells the languages apart.
            const QDir folder(out.filePath(QString::fromLatin1(language.name)));
            if (!folder.exists() && !QDir().mkpath(folder.path())) {
                std::fprintf(stderr, "velorin_artgen: cannot create %s\n", qPrintable(folder.path()));
                return 1;
            }
            for (const auto &b : buttons) {
                const QString caption = QString::fromUtf8(CatalogText(language.name, "CVelorinDlg", b.caption));
                ok &= save(folder, name(QString(b.file)), drawButton(caption, false, f));
                ok &= save(folder, name(QString(b.file) + "_pressed"), drawButton(caption, true, f));
            }
        }
        ok &= save(out, name("front_px10"), drawFrontView(Model::PX10, f));
        ok &= save(out, name("front_px20"), drawFrontView(Model::PX20, f));
        ok &= save(out, name("linen"), linenTexture(QSize(350, 240), kLinen, 0x11e4u, f));
    }
    // The icon comes in sizes of its own, which the systems pick from by the screen.
    for (int size : kIconSizes)
        ok &= save(out, QString("icon_%1.png").arg(size), drawIcon(size));
    return ok ? 0 : 1;
}
