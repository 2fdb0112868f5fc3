// Renders every picture the window shows from its SVG, at each built-in pixel
// ratio, and writes them as the C++ table shared/artwork.cpp includes:
//   buildpictures SVG_FOLDER OUTPUT_FILE
// It renders exactly as artwork::Rendered does at run time, through Qt's SVG
// image plugin; the SVG text needs the font database, so it runs as a
// QGuiApplication (on the offscreen platform at build time).
//
// The pictures the window shows at start-up on a screen of ratio 1, the
// common one, are kept as drawn (53 KiB): the window shows them straight
// from the program's file, with nothing to unpack. The others, shown later
// or on screens of ratio 2 (four times larger), are packed with zlib: 31 KiB
// instead of 397.

#include "shared/artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdio>

namespace {

QImage Render(const QString& svg, QSize pixels) {
    QImageReader reader(svg, "svg");
    reader.setScaledSize(pixels);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A C++ array of the bytes, sixteen to a line, aligned for pixels.
QByteArray ArrayOf(const QByteArray& name, const QByteArray& bytes) {
    QByteArray text = "alignas(4) const unsigned char " + name + "[] = {";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        text += i % 16 ? " " : "\n    ";
        text += QByteArray::number(uchar(bytes[i])) + ',';
    }
    return text + "\n};\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: buildpictures SVG_FOLDER OUTPUT_FILE\n");
        return 2;
    }
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    QByteArray arrays = "// Made by resources/buildpictures.cpp from resources/*.svg.\n\n";
    QByteArray table = "constexpr BuiltIn BuiltInPictures[] = {\n";
    int count = 0;
    for (const artwork::Drawing& drawing : artwork::WindowDrawings) {
        const QString svg = sources.filePath(QString::fromLatin1(drawing.name) + ".svg");
        for (int ratio : artwork::BuiltInRatios) {
            const QImage image = Render(svg, drawing.size * ratio);
            if (image.isNull()) {
                std::fprintf(stderr, "buildpictures: cannot render %s\n", qPrintable(svg));
                return 1;
            }
            const QByteArray name = "picture" + QByteArray::number(count++);
            const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()),
                                    image.sizeInBytes());
            const bool packed = ratio > 1 || !drawing.atStartUp;
            arrays += ArrayOf(name, packed ? qCompress(pixels, 9) : pixels);
            table += QStringLiteral("    {\"%1\", %2, %3, %4, %5, %6, int(sizeof %6)},\n")
                         .arg(QLatin1String(drawing.name))
                         .arg(drawing.size.width())
                         .arg(drawing.size.height())
                         .arg(ratio)
                         .arg(QLatin1String(packed ? "true" : "false"))
                         .arg(QLatin1String(name))
                         .toLatin1();
        }
    }
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(arrays + '\n' + table + "};\n") < 0) {
        std::fprintf(stderr, "buildpictures: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
