// The pictures the window shows are their SVG: those built into the program
// for screens of pixel ratio 1 and 2 are, pixel for pixel, what the SVG
// renders to here and now, and each control shows the one it should. The
// About panel is built when it first shows, and Qt's own French texts are
// there from the user's first action.

#include "windowdriver.h"

#include "shared/artwork.h"
#include "shared/picturebutton.h"

#include <QLabel>

namespace {

// The picture's pixels, whatever its format and pixel ratio.
QImage Pixels(const QPixmap& picture) {
    QImage pixels = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

} // namespace

class ArtworkTest : public WindowDriver {
    Q_OBJECT

    // What the SVG renders to for this window's screen.
    QImage rendered(const char* name, QSize size) const {
        return artwork::Rendered(QString::fromLatin1(name), size, window->devicePixelRatioF());
    }
    QImage face(const char* name) const { return Pixels(control<PictureButton>(name)->picture()); }

private slots:
    // First, while nothing has yet read Qt's translation: a keystroke is
    // enough for it to be there when French shows.
    void qtSpeaksFrenchFromTheFirstKeystroke() {
        openWindow();
        type("Text1", QStringLiteral("4"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annuler"));
        click("ChxLang"); // English
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        closeWindow();
    }

    void builtInPicturesAreTheirSvg_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        for (const artwork::Drawing& drawing : artwork::WindowDrawings) {
            for (int ratio : artwork::BuiltInRatios)
                QTest::addRow("%s %dx%d at %d", drawing.name, drawing.size.width(),
                              drawing.size.height(), ratio)
                    << QString::fromLatin1(drawing.name) << drawing.size << qreal(ratio);
        }
        // Any other ratio is rendered when asked for.
        QTest::newRow("flag at 1.5") << QStringLiteral("flag") << layout::FlagPicture << 1.5;
    }
    void builtInPicturesAreTheirSvg() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        const QPixmap picture = artwork::Picture(name, size, ratio);
        QCOMPARE(picture.size(), size * ratio);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(Pixels(picture), artwork::Rendered(name, size, ratio));
    }

    void eachControlShowsItsPicture() {
        openWindow();
        QCOMPARE(face("ChxLang"), rendered("flag", layout::FlagPicture));
        QCOMPARE(face("Image1"), rendered("about", layout::AboutPicture));
        QCOMPARE(face("Picture3"), rendered("clr", layout::ClearPicture));
        QCOMPARE(face("Picture2"), rendered("firststep", layout::FirstStepPicture));
        const struct {
            const char* button;
            const char* french;
            const char* english;
        } faces[] = {
            {"Picture1", "open_fr", "open_en"},
            {"Cde_Valid", "save_fr", "save_en"},
            {"Cde_Annul", "quit_fr", "quit_en"},
        };
        for (const auto& expected : faces)
            QCOMPARE(face(expected.button), rendered(expected.french, layout::ButtonPicture));
        click("ChxLang");
        for (const auto& expected : faces)
            QCOMPARE(face(expected.button), rendered(expected.english, layout::ButtonPicture));
        const QList<QSize> icon = window->windowIcon().availableSizes();
        QCOMPARE(icon.size(), int(std::size(layout::IconSizes)));
        for (int side : layout::IconSizes)
            QCOMPARE(Pixels(window->windowIcon().pixmap(QSize(side, side), 1.0)),
                     artwork::Rendered(QStringLiteral("icon"), QSize(side, side), 1.0));
        closeWindow();
    }

    // Built hidden with its close box and version line; its labels and
    // pictures come when it first shows, with the texts of the language
    // showing then.
    void theAboutPanelIsBuiltWhenItFirstShows() {
        openWindow();
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("Lang(12)")));
        QCOMPARE(control<QLabel>("Label18")->text(), QStringLiteral("2019.10.08"));
        click("ChxLang"); // English, then French again, before it ever shows
        click("ChxLang");
        click("Image1");
        QCOMPARE(control<QLabel>("Lang(12)")->text(), QStringLiteral("A propos de..."));
        QCOMPARE(control<QLabel>("Lang(14)")->text(),
                 QStringLiteral("Emulateur Delvo / Varnic / Tessor"));
        QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Varnic Codes"));
        for (const char* label : {"Lang(12)", "Lang(14)", "Label2", "Label17", "Picture22"})
            QVERIFY2(control(label)->isVisible(), label);
        QCOMPARE(face("Picture5"), rendered("close", layout::ClosePicture));
        QCOMPARE(Pixels(control<QLabel>("Picture22")->pixmap()),
                 rendered("author", layout::AuthorPicture));
        click("Picture5");
        click("ChxLang");
        QCOMPARE(control<QLabel>("Lang(12)")->text(), QStringLiteral("About Varnic Codes"));
        closeWindow();
    }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_window_test.moc"
