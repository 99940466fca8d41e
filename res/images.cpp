#include "res/images.h"

#include "res/resource_ids.h"
#include "res/ui_text.h"

#include <QImageReader>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterVelorinQrc()
{
    Q_INIT_RESOURCE(velorin);
}

void InitVelorinResources()
{
    // The resources live in a static library, so nothing registers them unless asked.
    static const bool registered = [] {
        RegisterVelorinQrc();
        return true;
    }();
    (void)registered;
}

QImage LoadResourceBitmap(unsigned id)
{
    InitVelorinResources();
    // The buttons in the program's language; English where a language lacks them.
    const std::string localised = LocalisedBitmapResourcePath(id, UiLanguage());
    if (!localised.empty() && localised != BitmapResourcePath(id)) {
        QImage image(QString::fromStdString(localised));
        if (!image.isNull()) return image;
    }
    const char *path = BitmapResourcePath(id);
    return path ? QImage(QString::fromLatin1(path)) : QImage();
}

QSize ResourceBitmapSize(unsigned id)
{
    InitVelorinResources();
    const char *path = BitmapResourcePath(id);
    return path ? QImageReader(QString::fromLatin1(path)).size() : QSize();
}

QIcon LoadProgramIcon()
{
    InitVelorinResources();
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QString::fromLatin1(IconResourcePath(size)), QSize(size, size));
    return icon;
}
