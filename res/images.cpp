#include "res/images.h"

#include "res/picture_scale.h"
#include "res/resource_ids.h"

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

QImage LoadResourceBitmap(unsigned id, int scale)
{
    InitVelorinResources();
    const char *path = BitmapResourcePath(id);
    if (!path) return QImage();
    if (scale > 1) {
        QImage image(QString::fromStdString(ScaledResourcePath(path, scale)));
        if (!image.isNull()) {
            image.setDevicePixelRatio(scale);
            return image;
        }
    }
    return QImage(QString::fromLatin1(path));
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
