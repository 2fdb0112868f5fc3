#include "placement.h"
#include "shared/layout.h"

#include <algorithm>

using layout::px;
using layout::TwipsPerPixel;

namespace {

// Offset of a window of `windowTwips` centred on a screen of `screenPixels`.
// The difference is taken in twips and halved before rounding, which is how
// the window has always been centred.
int CentredOffset(int screenPixels, int windowTwips) {
    return qRound((screenPixels * TwipsPerPixel - windowTwips) / 2.0 / TwipsPerPixel);
}

// `start` moved so that [start, start + length) lies within
// [areaStart, areaStart + areaLength); when it cannot, the start wins.
int KeptWithin(int start, int length, int areaStart, int areaLength) {
    return std::max(std::min(start, areaStart + areaLength - length), areaStart);
}

} // namespace

QPoint WindowPosition(const QRect& screen, const QRect& available, QSize windowTwips) {
    const int left = screen.x() + CentredOffset(screen.width(), windowTwips.width());
    const int top = screen.y() + CentredOffset(screen.height(), windowTwips.height());
    return {KeptWithin(left, px(windowTwips.width()), available.x(), available.width()),
            KeptWithin(top, px(windowTwips.height()), available.y(), available.height())};
}
