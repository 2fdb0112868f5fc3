// Where the window opens on screens of various sizes, scales and places.
// Figures are logical pixels, as Qt gives them: a 1024 x 768 screen at a
// scale of 2 is 512 x 384.

#include "app/placement.h"

#include <QTest>

namespace {

// The window at start-up: 3100 x 6500 twips, 207 x 433 pixels.
constexpr QSize WindowTwips{3100, 6500};

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheScreen_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");

        // Centred where the window fits: 6130 and 2510 twips on 1024 x 768.
        QTest::newRow("1024x768 at 1x, taskbar below")
            << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 728) << QPoint(409, 167);
        QTest::newRow("800x600 at 1x, taskbar below")
            << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 560) << QPoint(297, 83);
        QTest::newRow("1280x1024 right of a 1920 wide screen")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 984) << QPoint(2457, 295);
        QTest::newRow("1024x768 left of another screen")
            << QRect(-1024, 0, 1024, 768) << QRect(-1024, 0, 1024, 768) << QPoint(-615, 167);

        // Centring would put the top at -25, and the window is taller than
        // the area above the taskbar: its top goes to the top edge, so that
        // the flag and the About button stay in view.
        QTest::newRow("1024x768 at 2x, taskbar below")
            << QRect(0, 0, 512, 384) << QRect(0, 0, 512, 360) << QPoint(153, 0);
        QTest::newRow("1024x768 at 2x above and left of another screen")
            << QRect(-512, -384, 512, 384) << QRect(-512, -384, 512, 354) << QPoint(-359, -384);
        // Centring would end the window at 456, under the taskbar at 450.
        QTest::newRow("800x600 at 1.25x, taskbar below")
            << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 450) << QPoint(217, 17);
        // Centring would put the top at 23, under the taskbar ending at 40.
        QTest::newRow("1024x480, taskbar above")
            << QRect(0, 0, 1024, 480) << QRect(0, 40, 1024, 440) << QPoint(409, 40);
        // Centring would end the window at 304, under the taskbar from 260.
        QTest::newRow("400x768, taskbar on the right")
            << QRect(0, 0, 400, 768) << QRect(0, 0, 260, 768) << QPoint(53, 167);
        QTest::newRow("window wider and taller than the available area")
            << QRect(100, 50, 200, 400) << QRect(100, 80, 200, 360) << QPoint(100, 80);
    }
    void opensOnTheScreen() {
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(WindowPosition(screen, available, WindowTwips), topLeft);
    }
};

QTEST_APPLESS_MAIN(PlacementTest)
#include "placement_test.moc"
