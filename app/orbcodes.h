#pragma once
// The editor's one window: a tall column with the code entry box, the
// listing and the picture buttons, two side panels that open to the right
// of the listing, and the About panel laid over the column.

#include "files/commondialog.h"
#include "files/diskfile.h"
#include "files/language.h"
#include "files/listingfile.h"
#include "keycodes/keymodel.h"
#include "listing/listing.h"

#include <QMessageBox>
#include <QWidget>

class EntryBox;
class ListingModel;
class PictureButton;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QListView;
class QLineEdit;
class QListWidget;
class QMenu;

class Orbcodes : public QWidget {
    Q_OBJECT

public:
    explicit Orbcodes(QWidget* parent = nullptr);
    ~Orbcodes() override;

    // Save and Open, with their dialogs. Each says whether it completed.
    bool Enregistrer();
    bool Ouvrir();
    // What they do once their dialog has answered: the same questions, the
    // same messages.
    bool openFile(const QString& path);
    bool saveTo(const QString& path);

    keycodes::KeyModel& keys() { return keyModel; }
    listing::Listing& program() { return lines; }
    ListingModel* listingModel() const { return model; }
    // The question asked on close with unsaved changes, in the language showing.
    QString MsgEnreg;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window.
    void buildMainColumn();
    void buildSidePanels();
    void buildAboutPanel();
    void buildPictureStores();
    void buildMenu();
    void setFocusOrder();
    void startUp();
    QPixmap picture(const char* name, QSize size) const;

    // The window is wide exactly while a side panel is open.
    void setWindowWidth(int twips);
    void closeSidePanels();

    // A full-length entry in a field: the field is emptied whatever came of
    // it, with a beep for an edit past the listing's limits; true when the
    // edit was done.
    static bool takeEntry(listing::Outcome outcome, EntryBox* field);

    // The code entry box and the CLR button.
    void text1Changed();
    void returnToRest();
    void clearListing();
    void selectLastLine();
    int selectedLine() const;

    // The popup menu and the Modify panel.
    void openPopup(QPoint globalPos);
    void lineClicked(const QModelIndex& line);
    void openPopupAtSelection();
    void insertStep();
    void openModifyPanel();
    void deleteStep();
    void closeModifyPanel();
    void text2Changed();
    void text2Escape();
    void text2Enter();

    // The First-step panel.
    void toggleFirstStepPanel();
    void closeFirstStepPanel();
    void text3Changed();
    void text3Escape();
    void text3Enter();

    // Files, and the question that guards unsaved changes.
    void saveButton();
    void openButton();
    QMessageBox::StandardButton askToSave();
    // True once saved, or when the user lets the changes go. While a file is
    // being opened, Save may not write over it.
    bool mayDiscardChanges(const std::string* opening = nullptr);
    bool saveListing(const std::string* opening);
    QString reason(const files::FileError& error) const;
    void tellLeftOut(const QString& path, const files::OpenReport& report);
    void warn(const QString& message);

    // The language switch, the About panel and the hover frame.
    const language::Texts& texts() const;
    void switchLanguage();
    void openAbout();
    void closeAbout();
    void setCoveredReachable(bool reachable);
    void markButton(int buttonTop); // in twips
    void hideHoverFrame();

    keycodes::KeyModel keyModel;
    listing::Listing lines{keyModel};
    ListingModel* model = nullptr;
    int modifyLine = -1; // the line the Modify panel was opened on
    QPoint releasedAt;   // where the last click on the listing ended
    CommonDialog Dial;

    PictureButton* ChxLang = nullptr;
    PictureButton* Image1 = nullptr;
    PictureButton* Picture1 = nullptr;
    PictureButton* Picture2 = nullptr;
    PictureButton* Picture3 = nullptr;
    PictureButton* Cde_Valid = nullptr;
    PictureButton* Cde_Annul = nullptr;
    QLabel* Label1 = nullptr;
    EntryBox* Text1 = nullptr;
    QListView* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QGroupBox* Step = nullptr;
    EntryBox* Text3 = nullptr;
    QGroupBox* Modif = nullptr;
    EntryBox* Text2 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* btFR[3] = {};
    QLabel* btEN[3] = {};

    QFrame* Frame1 = nullptr;
    QLabel* Lang12 = nullptr;
    QLabel* Lang14 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    PictureButton* Picture5 = nullptr;
    QLabel* Picture22 = nullptr;

    QMenu* m1 = nullptr;
    QAction* m1ins = nullptr;
    QAction* m1mod = nullptr;
    QAction* m1lig = nullptr;
    QAction* m1sup = nullptr;
};
