#pragma once
// Where everything sits. Positions and sizes are in twips, 1/1440 inch: 15
// twips make one pixel at 96 dots per inch.

#include <QColor>
#include <QRect>
#include <QSize>

namespace layout {

inline constexpr int TwipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

struct Twips {
    int left, top, width, height;
    QRect pixels() const { return QRect(px(left), px(top), px(width), px(height)); }
};

// The window: narrow while no side panel is open, wide while one is.
inline constexpr int NarrowWidth = 3100;
inline constexpr int WideWidth = 3990;
inline constexpr int WindowHeight = 6500;

inline constexpr QColor Background{192, 192, 255};

// Controls of the main column.
inline constexpr Twips ChxLang{60, 60, 510, 345};
inline constexpr Twips Image1{2640, 40, 300, 300};
inline constexpr Twips Picture1{630, 840, 1770, 300};
inline constexpr Twips Picture3{2460, 840, 450, 270};
inline constexpr Twips Label1{880, 420, 800, 255};
inline constexpr Twips Text1{1700, 360, 400, 375};
inline constexpr Twips List1{630, 1170, 1770, 3765};
inline constexpr Twips Picture2{2420, 1170, 510, 270};
inline constexpr Twips Cde_Valid{630, 4980, 1770, 300};
inline constexpr Twips Cde_Annul{630, 5580, 1770, 300};
inline constexpr Twips List2{9150, 2670, 1875, 4050};
// What opens over the listing (the key finder, the find and go-to bar) has
// a caption line and an entry field, in pixels.
inline constexpr int OverListingCaption = 18;
inline constexpr int OverListingField = 24;
// Below the buttons, clear of the About panel: says when the listing's file
// changed on disk.
inline constexpr Twips DiskNotice{60, 5930, 2980, 540};

// Picture stores of the language switch, off the window.
inline constexpr int btFRLeft = 8000;
inline constexpr int btENLeft = 10000;
inline constexpr int btTops[] = {1000, 1500, 2000};

// The two side panels share one place right of the listing.
inline constexpr Twips SidePanel{2580, 1900, 1035, 1005};
inline constexpr Twips Text3{270, 330, 500, 375}; // in Step
inline constexpr Twips Text2{320, 330, 400, 375}; // in Modif

// The hover frame: only its top changes, 5 twips above the marked button.
inline constexpr Twips Shape1{630, 840, 1790, 330};
inline constexpr int HoverFrameRise = 5;
inline constexpr int HoverFrameBorderPixels = 2;

// The About panel is built out of the way and moved over the main column at
// start-up.
inline constexpr Twips Frame1{3990, 20, 2910, 5900};
inline constexpr int AboutLeft = 60;
inline constexpr Twips Lang12{105, 180, 2010, 240};
inline constexpr Twips Picture5{2580, 210, 195, 195};
inline constexpr Twips Label2{360, 1590, 2205, 435};
inline constexpr Twips Lang14{90, 3200, 2700, 240};
inline constexpr Twips Label18{90, 3700, 2700, 525};
inline constexpr Twips Picture22{180, 4900, 720, 720};
inline constexpr Twips Label17{1100, 5020, 1605, 555};
// Which settings file was read, between the version and the author line.
inline constexpr Twips SettingsLine{90, 4260, 2700, 600};

// Pixel sizes of the pictures.
inline constexpr QSize FlagPicture{32, 21};
inline constexpr QSize AboutPicture{20, 20};
inline constexpr QSize ButtonPicture{118, 20};
inline constexpr QSize ClearPicture{30, 18};
inline constexpr QSize FirstStepPicture{34, 18};
inline constexpr QSize ClosePicture{13, 13};
inline constexpr QSize AuthorPicture{48, 48};
inline constexpr int IconSizes[] = {16, 24, 32, 48};

} // namespace layout

#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace layout {

// The families of `wanted` from the first one installed here on. A missing
// family would cost a search through every font for its substitute before
// the next one is tried; when none is installed, the toolkit has to search.
inline QStringList Installed(const QStringList& wanted) {
    static const QStringList installed = QFontDatabase::families();
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (installed.contains(wanted[i]))
            return wanted.mid(i);
    }
    return wanted;
}

// The fonts named by the original design, with metric-compatible stand-ins
// where a system lacks them.
inline QFont Font(const QStringList& families, qreal points, bool bold = false) {
    QFont font;
    font.setFamilies(Installed(families));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
inline QFont Arial(qreal points, bool bold = false) {
    return Font({"Arial", "Liberation Sans", "DejaVu Sans"}, points, bold);
}
inline QFont SansSerif(qreal points, bool bold = false) {
    return Font({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"}, points,
                bold);
}
inline QFont Courier(qreal points) {
    QFont font = Font({"Courier", "Courier New", "Liberation Mono", "DejaVu Sans Mono"}, points);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// A control at its place.
template <typename Widget> Widget* Place(Widget* widget, const Twips& where) {
    widget->setGeometry(where.pixels());
    return widget;
}

// The window's light blue behind a frame or panel, and the text drawn on it
// in black: a dark or high-contrast desktop gives light text, which the
// light blue would hide.
inline void SetBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Background);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

inline constexpr qreal DefaultPoints = 8.25;
inline constexpr qreal EntryPoints = 11.25; // Label1 and the three entry boxes
inline constexpr qreal ListingPoints = 9.75;

} // namespace layout
