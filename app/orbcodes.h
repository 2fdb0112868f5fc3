#pragma once
// The editor's one window: a tall column with the code entry box, the
// listing and the picture buttons, two side panels that open to the right
// of the listing, and the About panel laid over the column. It builds the
// controls of the column, creates the parts that do the work (step editing,
// files) and wires them together; the language switch, the About panel and
// the hover frame of the picture buttons are its own.

#include "core/disk/filepath.h"
#include "core/keycodes/keymodel.h"
#include "core/listing/listing.h"

#include <QWidget>

class AboutPanel;
class FileCommands;
namespace screenreader {
class LanguageChoice;
}
class ListingModel;
class PictureButton;
class QFrame;
class QLabel;
class QShortcut;
class StepEditor;

namespace language {
enum class Language;
struct Texts;
} // namespace language

class Orbcodes : public QWidget {
    Q_OBJECT

public:
    explicit Orbcodes(QWidget* parent = nullptr);
    ~Orbcodes() override;

    // The program and the parts that edit and keep it.
    listing::Listing& program() { return lines; }
    const keycodes::KeyModel& keys() const { return keyModel; }
    ListingModel* listingModel() const { return model; }
    StepEditor& steps() const { return *editor; }
    FileCommands& files() const { return *fileCommands; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildPictureButtons();
    void buildKeys();
    void buildHoverFrame();
    void buildPictureStores();
    QLabel* const* pictureStore(language::Language faces);
    void useWindowFont();
    void setFocusOrder();
    void startUp();
    QPixmap picture(const char* name, QSize size) const;

    // The window is wide exactly while a side panel is open.
    void setWindowWidth(int twips);

    void switchLanguage();
    void openAbout();
    void closeAbout();
    void coverWithAbout(bool covered);
    void toggleAbout();
    void markButton(int buttonTop); // in twips
    void hideHoverFrame();

    keycodes::KeyModel keyModel;
    listing::Listing lines{keyModel};
    ListingModel* model = nullptr;
    StepEditor* editor = nullptr;
    FileCommands* fileCommands = nullptr;
    AboutPanel* Frame1 = nullptr;

    PictureButton* ChxLang = nullptr;
    PictureButton* Image1 = nullptr;
    PictureButton* Picture1 = nullptr;
    PictureButton* Picture2 = nullptr;
    PictureButton* Picture3 = nullptr;
    PictureButton* Cde_Valid = nullptr;
    PictureButton* Cde_Annul = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Shape1 = nullptr;
    screenreader::LanguageChoice* languages = nullptr; // the flag's two halves, for a screen reader
    QLabel* btFR[3] = {};
    QLabel* btEN[3] = {};
    // The keys of the buttons, which the About panel covers, and the one
    // that closes it.
    QList<QShortcut*> buttonKeys;
    QShortcut* aboutEscape = nullptr;
    files::FilePath settingsFile; // the settings file start-up read, if any
};
