#pragma once
// The program's pictures, drawn as SVG and rendered at the exact pixel size
// each control needs, sharp on high-density screens.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace artwork {

// Renders ":/art/<name>.svg" at `size` device-independent pixels for a
// screen of the given pixel ratio.
QPixmap Picture(const QString& name, QSize size, qreal devicePixelRatio);

// The window icon at 16, 24, 32 and 48 pixels.
QIcon WindowIcon();

} // namespace artwork
