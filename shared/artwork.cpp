#include "artwork.h"

#include <QImageReader>

#include <cstring>

namespace {

// A picture rendered when the program was built: its pixels, premultiplied
// ARGB words in the byte order of the machine that built it (the one it
// runs on), as drawn or packed by qCompress.
struct BuiltIn {
    const char* name;
    int width, height; // device-independent pixels
    int ratio;
    bool packed;
    const unsigned char* data;
    int size;
};

// BuiltInPictures[], made by resources/buildpictures.cpp.
#include "builtinpictures.inc"

const BuiltIn* FindBuiltIn(const QString& name, QSize size, qreal devicePixelRatio) {
    for (const BuiltIn& picture : BuiltInPictures) {
        if (picture.ratio == devicePixelRatio && QSize(picture.width, picture.height) == size &&
            name == QLatin1String(picture.name))
            return &picture;
    }
    return nullptr;
}

QImage Unpack(const BuiltIn& picture) {
    const int width = picture.width * picture.ratio, height = picture.height * picture.ratio;
    const auto format = QImage::Format_ARGB32_Premultiplied;
    // Shown from where it lies, read-only: the image never copies it.
    if (!picture.packed)
        return QImage(picture.data, width, height, format);
    const QByteArray pixels = qUncompress(picture.data, picture.size);
    QImage image(width, height, format);
    if (pixels.size() != image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), pixels.constData(), size_t(pixels.size()));
    return image;
}

} // namespace

// The SVG sources are compiled into a static library, which needs its
// resources registered by hand (outside any namespace, as the resource
// compiler names its function).
static void RegisterSources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace artwork {

QPixmap Picture(const QString& name, QSize size, qreal devicePixelRatio) {
    const BuiltIn* builtIn = FindBuiltIn(name, size, devicePixelRatio);
    QImage image = builtIn ? Unpack(*builtIn) : Rendered(name, size, devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(image));
}

// Qt's SVG image plugin, loaded only when a picture is rendered: the program
// does not carry the SVG library for pictures it has built in.
QImage Rendered(const QString& name, QSize size, qreal devicePixelRatio) {
    RegisterSources();
    QImageReader reader(QStringLiteral(":/art/%1.svg").arg(name), "svg");
    reader.setScaledSize(size * devicePixelRatio);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QIcon WindowIcon() {
    QIcon icon;
    for (int side : layout::IconSizes)
        icon.addPixmap(Picture(QStringLiteral("icon"), QSize(side, side), 1.0));
    return icon;
}

} // namespace artwork
