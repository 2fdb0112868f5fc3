#pragma once
// Where the window opens.

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner of a window of `windowTwips` (twips) on `screen`, both
// in pixels: centred on the whole screen as the twips arithmetic has always
// placed it, unless that would put part of the window outside `available`
// (the screen without its taskbars and docks). Then it is moved just inside;
// where it is larger than `available`, its top or left edge goes to that of
// `available`, so that the flag and the About button stay within reach.
QPoint WindowPosition(const QRect& screen, const QRect& available, QSize windowTwips);
