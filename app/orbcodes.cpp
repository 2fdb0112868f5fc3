#include "orbcodes.h"

#include "about/aboutpanel.h"
#include "core/settings/lireini.h"
#include "editing/entrybox.h"
#include "editing/listingmodel.h"
#include "editing/stepeditor.h"
#include "filecommands/filecommands.h"
#include "filecommands/printcommands.h"
#include "placement.h"
#include "shared/accessible.h"
#include "shared/artwork.h"
#include "shared/language.h"
#include "shared/layout.h"
#include "shared/picturebutton.h"
#include "shared/systemtext.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

using namespace layout;

Orbcodes::Orbcodes(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , model(new ListingModel(lines, this)) {
    screenreader::Install();
    setObjectName(QStringLiteral("Orbcodes"));
    setWindowTitle(QString::fromUtf8(language::AppTitle));
    setWindowIcon(artwork::WindowIcon());
    SetBackground(this);
    setMouseTracking(true);

    buildPictureButtons();
    Label1 = Place(new QLabel(QString::fromUtf8(language::CodeCaption), this), layout::Label1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Arial(EntryPoints));

    editor = new StepEditor(this, lines, model);
    screenreader::LabelledBy(editor->codeBox(), Label1);
    connect(editor, &StepEditor::sidePanelShown, this, [this](bool shown) {
        if (shown)
            useWindowFont();
        setWindowWidth(shown ? WideWidth : NarrowWidth);
    });
    connect(Picture2, &PictureButton::clicked, editor, &StepEditor::toggleFirstStepPanel);
    connect(Picture3, &PictureButton::clicked, editor, &StepEditor::clearListing);

    fileCommands = new FileCommands(this, lines, model, editor->history());
    connect(fileCommands, &FileCommands::backToCodeBox, editor, &StepEditor::takeFocus);
    connect(fileCommands, &FileCommands::codesEntered, editor, &StepEditor::codesEntered);
    connect(Picture1, &PictureButton::clicked, fileCommands, &FileCommands::openButton);
    // A right click on Open offers the files last opened or saved.
    Picture1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Picture1, &QWidget::customContextMenuRequested, fileCommands,
            [this](const QPoint& at) { fileCommands->recentFilesMenu(Picture1->mapToGlobal(at)); });
    connect(Cde_Valid, &PictureButton::clicked, fileCommands, &FileCommands::saveButton);
    connect(editor, &StepEditor::printWanted, &fileCommands->printing(), &PrintCommands::print);
    connect(editor, &StepEditor::pdfWanted, &fileCommands->printing(), &PrintCommands::exportPdf);
    setAcceptDrops(true);

    Frame1 = new AboutPanel(this);
    connect(Frame1, &AboutPanel::closeRequested, this, &Orbcodes::closeAbout);

    buildHoverFrame();
    buildPictureStores();
    buildKeys();
    setFocusOrder();

    // As built, the panels and the About panel carry their English texts,
    // the menu its French items and the three big buttons no face; the
    // language switch at start-up then makes all of it French.
    const auto& english = language::TextsFor(language::Language::English);
    const auto& french = language::TextsFor(language::Language::French);
    editor->setTexts(english, french);
    Frame1->setTexts(QString::fromUtf8(english.aboutTitle),
                     QString::fromUtf8(english.emulatorLine));
    startUp();
}

// Destroyed while shown, the window takes the focus from its buttons once
// only its QWidget part is left: they no longer tell it.
Orbcodes::~Orbcodes() {
    for (PictureButton* button : {Picture1, Cde_Valid, Cde_Annul})
        button->disconnect(this);
}

QPixmap Orbcodes::picture(const char* name, QSize size) const {
    return artwork::Picture(QString::fromLatin1(name), size, devicePixelRatioF());
}

void Orbcodes::buildPictureButtons() {
    ChxLang = Place(new PictureButton(QStringLiteral("ChxLang"), this), layout::ChxLang);
    ChxLang->setPicture(picture("flag", FlagPicture));
    connect(ChxLang, &PictureButton::clicked, this, &Orbcodes::switchLanguage);
    languages = screenreader::MakeLanguageChoice(ChxLang);

    Image1 = Place(new PictureButton(QStringLiteral("Image1"), this, Qt::NoFocus), layout::Image1);
    Image1->setPicture(picture("about", AboutPicture));
    connect(Image1, &PictureButton::clicked, this, &Orbcodes::openAbout);

    Picture1 = Place(new PictureButton(QStringLiteral("Picture1"), this), layout::Picture1);
    Picture3 = Place(new PictureButton(QStringLiteral("Picture3"), this), layout::Picture3);
    Picture3->setPicture(picture("clr", ClearPicture));

    Picture2 = Place(new PictureButton(QStringLiteral("Picture2"), this), layout::Picture2);
    Picture2->setPicture(picture("firststep", FirstStepPicture));
    Picture2->setCursor(Qt::PointingHandCursor);

    Cde_Valid = Place(new PictureButton(QStringLiteral("Cde_Valid"), this), layout::Cde_Valid);
    Cde_Valid->setCursor(Qt::PointingHandCursor);
    Cde_Annul = Place(new PictureButton(QStringLiteral("Cde_Annul"), this), layout::Cde_Annul);
    Cde_Annul->setCursor(Qt::PointingHandCursor);
    // The hover frame shows which of the three wide buttons has the focus.
    for (PictureButton* wide : {Picture1, Cde_Valid, Cde_Annul})
        wide->setFocusShownByWindow();
    connect(Cde_Annul, &PictureButton::clicked, this, &QWidget::close);
}

namespace {

// The keys of the window's buttons, in one place: the shortcuts are made
// from them, and the buttons' tooltips name them.
const QKeySequence OpenKey(Qt::CTRL | Qt::Key_O);
const QKeySequence SaveKey(Qt::CTRL | Qt::Key_S);
const QList<QKeySequence> QuitKeys{QKeySequence(Qt::CTRL | Qt::Key_Q),
                                   QKeySequence(Qt::CTRL | Qt::Key_W)};
const QKeySequence ClearKey(Qt::CTRL | Qt::Key_L);
const QKeySequence FirstStepKey(Qt::CTRL | Qt::Key_R);
const QKeySequence LanguageKey(Qt::CTRL | Qt::SHIFT | Qt::Key_L);
const QKeySequence AboutKey(Qt::Key_F1);
const QKeySequence HelpKey(Qt::Key_Help);
const QKeySequence CloseAboutKey(Qt::Key_Escape);
// The flag's tooltip: both languages by their own names.
const std::string LanguageTip =
    std::string(language::FrenchName) + " / " + language::EnglishName;

// "Quitter (Ctrl+Q, Ctrl+W)": the tip, and each key that does it.
QString WithKey(const language::Texts& texts, const char* tip, const QList<QKeySequence>& keys) {
    QStringList named;
    for (const QKeySequence& key : keys)
        named << key.toString(QKeySequence::PortableText);
    return QString::fromUtf8(texts.withKey).arg(QString::fromUtf8(tip), named.join(u", "));
}

} // namespace

// Each button has a key, in the window wherever the focus is. While the
// About panel covers the buttons, their keys rest with them; F1 and Escape
// close the panel.
void Orbcodes::buildKeys() {
    const auto key = [this](QList<QKeySequence> keys, auto act) {
        auto* made = new QShortcut(this);
        made->setKeys(keys);
        made->setContext(Qt::WindowShortcut);
        connect(made, &QShortcut::activated, this, act);
        return made;
    };
    buttonKeys = {
        key({OpenKey}, [this] { fileCommands->openButton(); }),
        key({SaveKey}, [this] { fileCommands->saveButton(); }),
        key(QuitKeys, [this] { close(); }),
        key({ClearKey}, [this] { editor->clearListing(); }),
        key({FirstStepKey}, [this] { editor->toggleFirstStepPanel(); }),
        key({LanguageKey}, [this] { switchLanguage(); }),
    };
    key({AboutKey, HelpKey}, [this] { toggleAbout(); });
    aboutEscape = key({CloseAboutKey}, [this] { closeAbout(); });
    aboutEscape->setEnabled(false);
}

// The hover frame marks one of the three big buttons. It lets the pointer
// through, so that moving over its margin counts as moving over the window
// itself.
void Orbcodes::buildHoverFrame() {
    Shape1 = Place(new QFrame(this), layout::Shape1);
    screenreader::Decorative(Shape1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(HoverFrameBorderPixels);
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->lower();
    Shape1->hide();
    const std::pair<PictureButton*, int> marked[] = {
        {Picture1, layout::Picture1.top},
        {Cde_Valid, layout::Cde_Valid.top},
        {Cde_Annul, layout::Cde_Annul.top},
    };
    for (auto [button, top] : marked) {
        connect(button, &PictureButton::pointerMoved, this, [this, top] { markButton(top); });
        connect(button, &PictureButton::focusGained, this, [this, top] { markButton(top); });
        connect(button, &PictureButton::focusLost, this, &Orbcodes::hideHoverFrame);
    }
}

void Orbcodes::buildPictureStores() {
    for (int i = 0; i < 3; ++i) {
        const int width = layout::Picture1.width, height = layout::Picture1.height;
        btFR[i] = Place(new QLabel(this), Twips{btFRLeft, btTops[i], width, height});
        screenreader::Decorative(btFR[i]);
        btFR[i]->setObjectName(QStringLiteral("btFR(%1)").arg(i + 1));
        btFR[i]->hide();
        btEN[i] = Place(new QLabel(this), Twips{btENLeft, btTops[i], width, height});
        screenreader::Decorative(btEN[i]);
        btEN[i]->setObjectName(QStringLiteral("btEN(%1)").arg(i + 1));
        btEN[i]->hide();
    }
}

// A language's faces are unpacked the first time they show.
QLabel* const* Orbcodes::pictureStore(language::Language faces) {
    const auto& texts = language::TextsFor(faces);
    QLabel* const* store = faces == language::Language::French ? btFR : btEN;
    const char* names[] = {texts.openPicture, texts.savePicture, texts.quitPicture};
    for (int i = 0; i < 3; ++i) {
        if (store[i]->pixmap().isNull())
            store[i]->setPixmap(picture(names[i], ButtonPicture));
    }
    return store;
}

// The window's own font shows only in the captions of the side panels. It is
// given when one first opens, so that start-up lays out nothing in a font
// that nothing visible uses.
void Orbcodes::useWindowFont() {
    if (!testAttribute(Qt::WA_SetFont))
        setFont(Arial(DefaultPoints));
}

void Orbcodes::setFocusOrder() {
    const QList<QWidget*> order = {
        editor->codeBox(),        Cde_Valid, Cde_Annul,          editor->listView(),
        editor->modifyField(),    Picture1,  Frame1->closeBox(), ChxLang,
        editor->firstStepField(), Picture2,  Picture3,
    };
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Orbcodes::startUp() {
    setWindowWidth(NarrowWidth); // also sets the height
    Frame1->move(px(AboutLeft), Frame1->y());
    move(WindowPosition(screen()->geometry(), screen()->availableGeometry(),
                        QSize(NarrowWidth, WindowHeight)));
    Frame1->setVersion(QString::fromUtf8(language::Version));
    settingsFile = LireIni(keyModel.Mnemo);
    lines.Modified = false;
    lines.FirstStep = "000";
    switchLanguage();
    // The window shows with the focus in the code box, at rest.
    editor->returnToRest();
}

void Orbcodes::setWindowWidth(int twips) {
    setFixedSize(px(twips), px(WindowHeight));
}

void Orbcodes::mousePressEvent(QMouseEvent* event) {
    // Only a click on the bare background; a label or frame that lets a click
    // through does not count.
    if (!childAt(event->position().toPoint()))
        editor->codeBox()->setFocus(Qt::MouseFocusReason);
}

void Orbcodes::mouseMoveEvent(QMouseEvent* event) {
    if (!childAt(event->position().toPoint()))
        hideHoverFrame();
}

namespace {

// The one local file dragged, or nothing.
files::FilePath DroppedFile(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls[0].isLocalFile() ? UrlPath(urls[0]) : files::FilePath();
}

} // namespace

// A file dropped on the window opens as the Open button would open it;
// anything else, or more than one file, is refused.
void Orbcodes::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).empty())
        event->acceptProposedAction();
}

void Orbcodes::dropEvent(QDropEvent* event) {
    const files::FilePath file = DroppedFile(event->mimeData());
    if (file.empty())
        return;
    event->acceptProposedAction();
    fileCommands->openFileButton(file);
}

void Orbcodes::closeEvent(QCloseEvent* event) {
    if (fileCommands->mayClose()) {
        fileCommands->closing();
        event->accept();
    } else {
        event->ignore();
    }
}

// Back from another program, which may have changed the listing's file.
void Orbcodes::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        fileCommands->checkFileOnDisk();
    QWidget::changeEvent(event);
}

void Orbcodes::switchLanguage() {
    using language::Language;
    const Language next = language::Other(language::ShowingLanguage(editor->modifCaption()));
    const auto& texts = language::TextsFor(next);
    QLabel* const* faces = pictureStore(next);
    const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };

    editor->setTexts(texts, texts);
    Picture1->setPicture(faces[0]->pixmap());
    Cde_Valid->setPicture(faces[1]->pixmap());
    Cde_Annul->setPicture(faces[2]->pixmap());
    Frame1->setTexts(text(texts.aboutTitle), text(texts.emulatorLine));
    Frame1->setSettingsLine(settingsFile.empty()
                                ? text(texts.noSettings)
                                : text(texts.settingsRead).arg(QuotedPath(settingsFile)));
    // Each picture button is named by what it does, its key in its tooltip.
    const auto describe = [&texts](QWidget* button, const char* name,
                                   const QList<QKeySequence>& keys) {
        button->setAccessibleName(QString::fromUtf8(name));
        button->setToolTip(WithKey(texts, name, keys));
    };
    describe(Picture1, texts.openTip, {OpenKey});
    describe(Cde_Valid, texts.saveTip, {SaveKey});
    describe(Cde_Annul, texts.quitTip, QuitKeys);
    describe(Image1, texts.aboutTip, {AboutKey});
    describe(Picture3, texts.clearTip, {ClearKey});
    describe(Picture2, texts.stepCaption, {FirstStepKey});
    ChxLang->setAccessibleName(QString::fromUtf8(texts.languageName));
    ChxLang->setToolTip(WithKey(texts, LanguageTip.c_str(), {LanguageKey}));
    screenreader::LanguageShown(languages, next == Language::English);
    Frame1->setCloseText(QString::fromUtf8(texts.closeTip),
                         WithKey(texts, texts.closeTip, {CloseAboutKey, AboutKey}));
    fileCommands->setTexts(texts);
    language::UseToolkitTexts(next);
    editor->codeBox()->setFocus();
}

void Orbcodes::toggleAbout() {
    if (Frame1->isVisible())
        closeAbout();
    else
        openAbout();
}

void Orbcodes::openAbout() {
    setWindowWidth(NarrowWidth);
    coverWithAbout(true);
    Frame1->raise();
    Frame1->show();
}

void Orbcodes::closeAbout() {
    Frame1->hide();
    coverWithAbout(false);
    editor->takeFocus();
}

// The About panel hides what it is laid over. No key reaches the controls
// beneath, but for the code box, where typing goes on.
void Orbcodes::coverWithAbout(bool covered) {
    editor->setCovered(covered);
    for (QShortcut* buttonKey : std::as_const(buttonKeys))
        buttonKey->setEnabled(!covered);
    aboutEscape->setEnabled(covered);
    for (QWidget* beneath : std::initializer_list<QWidget*>{ChxLang, Picture2, Picture3})
        beneath->setVisible(!covered);
    for (QWidget* beneath : std::initializer_list<QWidget*>{Image1, Picture1, Cde_Valid, Cde_Annul})
        beneath->setEnabled(!covered);
}

void Orbcodes::markButton(int buttonTop) {
    Shape1->move(Shape1->x(), px(buttonTop - HoverFrameRise));
    Shape1->show();
}

void Orbcodes::hideHoverFrame() {
    Shape1->hide();
}
