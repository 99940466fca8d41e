#include "res/images.h"

#include "res/picture_scale.h"
#include "res/raw_picture.h"
#include "res/resource_ids.h"
#include "res/ui_text.h"

#include <QResource>

#include <string>
#include <vector>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterVelorinPictures()
{
    Q_INIT_RESOURCE(velorin_pictures);
}

namespace {

// The stored picture of a resource path, read where it lies (stored
// uncompressed); an empty picture when it is missing or broken.
RawPicture FindRawPicture(const char *path)
{
    RawPicture picture;
    if (!path) return picture;
    const QResource resource(QString::fromLatin1(path));
    if (resource.compressionAlgorithm() != QResource::NoCompression) return picture;
    ParseRawPicture(resource.data(), static_cast<size_t>(resource.size()), picture);
    return picture;
}

// The picture over the stored pixels, without copying them: the resource
// lives as long as the program. Opaque artwork is RGB32 (the same words).
QImage ImageOf(const RawPicture &picture)
{
    if (!picture.pixels) return QImage();
    return QImage(picture.pixels, picture.width, picture.height,
                  static_cast<qsizetype>(picture.width) * static_cast<qsizetype>(kRawBytesPerPixel),
                  picture.hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

}  // namespace

void InitVelorinResources()
{
    // The resources live in a static library, so nothing registers them unless asked.
    static const bool registered = [] {
        RegisterVelorinPictures();
        return true;
    }();
    (void)registered;
}

QImage LoadResourceBitmap(unsigned id, int scale)
{
    InitVelorinResources();
    const char *path = BitmapResourcePath(id);
    if (!path) return QImage();
    // The buttons in the program's language (English where a language lacks
    // them), each from the set of `scale` where it has them.
    struct Candidate {
        std::string path;
        int scale;
    };
    std::vector<Candidate> candidates;
    const std::string localised = LocalisedBitmapResourcePath(id, UiLanguage());
    for (const std::string &stored : {localised, std::string(path)}) {
        if (stored.empty()) continue;
        if (scale > 1) candidates.push_back({ScaledResourcePath(stored, scale), scale});
        candidates.push_back({stored, 1});
    }
    for (const Candidate &candidate : candidates) {
        QImage image = ImageOf(FindRawPicture(candidate.path.c_str()));
        if (image.isNull()) continue;
        image.setDevicePixelRatio(candidate.scale);
        return image;
    }
    return QImage();
}

QSize ResourceBitmapSize(unsigned id)
{
    InitVelorinResources();
    const RawPicture picture = FindRawPicture(BitmapResourcePath(id));
    return picture.pixels ? QSize(picture.width, picture.height) : QSize();
}

QIcon LoadProgramIcon()
{
    InitVelorinResources();
    QIcon icon;
    for (int size : kIconSizes)
        icon.addPixmap(QPixmap::fromImage(ImageOf(FindRawPicture(IconResourcePath(size)))));
    return icon;
}
