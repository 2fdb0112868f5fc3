/*
 * Renders named SVG resources into transparent pixmaps of an exact size for a screen's pixel
 * ratio, and assembles the window icon from them. The resources are registered once, before the
 * first picture is rendered.
 */
#include "artwork.h"
#include "layout.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures are compiled into a static library, which needs its resources
// registered by hand.
static void RegisterPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace artwork {

QPixmap Picture(const QString& name, QSize size, qreal devicePixelRatio) {
    RegisterPictures();
    QSvgRenderer renderer(QStringLiteral(":/art/%1.svg").arg(name));
    // A 32 by 32 picture at ratio 2 is drawn on 64 by 64 device pixels, then tagged with the ratio
    // so that it lays out as 32 by 32.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon WindowIcon() {
    QIcon icon;
    for (int side : layout::IconSizes)
        icon.addPixmap(Picture(QStringLiteral("icon"), QSize(side, side), 1.0));
    return icon;
}

} // namespace artwork
