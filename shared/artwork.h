#pragma once
// The program's pictures, drawn as SVG for it (resources/). Those the window
// shows are rendered from the SVG when the program is built, at the pixel
// sizes the layout gives them, for screens of pixel ratio 1 and 2, and are
// compiled in: start-up on a screen of ratio 1 shows its pictures straight
// from the program's file, and the others are unpacked when first shown. On
// a screen of any other ratio a picture is rendered from its SVG when it is
// first asked for.

#include "layout.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace artwork {

// A picture: the name of its SVG, its size in device-independent pixels,
// and whether the window shows it from the start.
struct Drawing {
    const char* name;
    QSize size;
    bool atStartUp;
};

// Every picture the window shows, at the size it shows it.
inline constexpr Drawing WindowDrawings[] = {
    {"flag", layout::FlagPicture, true},
    {"about", layout::AboutPicture, true},
    {"open_fr", layout::ButtonPicture, true},
    {"save_fr", layout::ButtonPicture, true},
    {"quit_fr", layout::ButtonPicture, true},
    {"open_en", layout::ButtonPicture, false},
    {"save_en", layout::ButtonPicture, false},
    {"quit_en", layout::ButtonPicture, false},
    {"clr", layout::ClearPicture, true},
    {"firststep", layout::FirstStepPicture, true},
    {"close", layout::ClosePicture, false},
    {"author", layout::AuthorPicture, false},
    {"icon", {layout::IconSizes[0], layout::IconSizes[0]}, true},
    {"icon", {layout::IconSizes[1], layout::IconSizes[1]}, true},
    {"icon", {layout::IconSizes[2], layout::IconSizes[2]}, true},
    {"icon", {layout::IconSizes[3], layout::IconSizes[3]}, true},
};

// The pixel ratios the pictures are built in for.
inline constexpr int BuiltInRatios[] = {1, 2};

// The picture "<name>" at `size` device-independent pixels, for a screen of
// the given pixel ratio.
QPixmap Picture(const QString& name, QSize size, qreal devicePixelRatio);

// The picture rendered from its SVG now, `size` × `devicePixelRatio` pixels:
// what a built-in picture was made with.
QImage Rendered(const QString& name, QSize size, qreal devicePixelRatio);

// The window icon at 16, 24, 32 and 48 pixels.
QIcon WindowIcon();

} // namespace artwork
