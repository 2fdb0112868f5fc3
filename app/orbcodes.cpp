#include "orbcodes.h"
#include "artwork.h"
#include "files/lireini.h"
#include "layout.h"
#include "listing/entrybox.h"
#include "listing/listingmodel.h"
#include "picturebutton.h"
#include "placement.h"
#include "shared.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

using namespace layout;

namespace {

template <typename Widget> Widget* Place(Widget* widget, const Twips& where) {
    widget->setGeometry(where.pixels());
    return widget;
}

QLabel* MakeLabel(const QString& name, const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    return label;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The About panel's labels were laid out for fonts that may be missing here;
// a stand-in that runs wider grows the label (about its centre when its text
// is centred), within the panel, and is made smaller only if the panel is too
// narrow for it.
void FitText(QLabel* label) {
    const int room = label->parentWidget()->width();
    const int centre = label->geometry().center().x();
    QFont font = label->font();
    auto needed = [&] { return QFontMetrics(font).horizontalAdvance(label->text()) + 4; };
    while (needed() > room && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
    const int width = std::max(label->width(), needed());
    const int wanted = label->alignment() & Qt::AlignHCenter ? centre - width / 2 : label->x();
    const int left = std::clamp(wanted, 0, std::max(0, room - width));
    label->setGeometry(left, label->y(), std::min(width, room), label->height());
}

void SetBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

Orbcodes::Orbcodes(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , model(new ListingModel(lines, this)) {
    setObjectName(QStringLiteral("Orbcodes"));
    setWindowTitle(QString::fromUtf8(language::AppTitle));
    setWindowIcon(artwork::WindowIcon());
    setFont(Arial(DefaultPoints));
    SetBackground(this);
    setMouseTracking(true);

    buildMainColumn();
    buildSidePanels();
    buildAboutPanel();
    buildPictureStores();
    buildMenu();
    setFocusOrder();
    startUp();
}

Orbcodes::~Orbcodes() = default;

QPixmap Orbcodes::picture(const char* name, QSize size) const {
    return artwork::Picture(QString::fromLatin1(name), size, devicePixelRatioF());
}

void Orbcodes::buildMainColumn() {
    ChxLang = Place(new PictureButton(QStringLiteral("ChxLang"), this), layout::ChxLang);
    ChxLang->setPicture(picture("flag", FlagPicture));
    connect(ChxLang, &PictureButton::clicked, this, &Orbcodes::switchLanguage);

    Image1 = Place(new PictureButton(QStringLiteral("Image1"), this, Qt::NoFocus), layout::Image1);
    Image1->setPicture(picture("about", AboutPicture));
    connect(Image1, &PictureButton::clicked, this, &Orbcodes::openAbout);

    Label1 = Place(MakeLabel(QStringLiteral("Label1"), QString::fromUtf8(language::CodeCaption),
                             Arial(EntryPoints), this),
                   layout::Label1);

    Text1 = Place(new EntryBox(QStringLiteral("Text1"), 2, this), layout::Text1);
    connect(Text1, &QLineEdit::textChanged, this, &Orbcodes::text1Changed);
    connect(Text1, &EntryBox::focusReceived, this, &Orbcodes::returnToRest);

    Picture1 = Place(new PictureButton(QStringLiteral("Picture1"), this), layout::Picture1);
    connect(Picture1, &PictureButton::clicked, this, &Orbcodes::openButton);
    Picture3 = Place(new PictureButton(QStringLiteral("Picture3"), this), layout::Picture3);
    Picture3->setPicture(picture("clr", ClearPicture));
    connect(Picture3, &PictureButton::clicked, this, &Orbcodes::clearListing);

    List1 = Place(new QListView(this), layout::List1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setModel(model);
    List1->setFont(Courier(ListingPoints));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setUniformItemSizes(true);
    List1->viewport()->installEventFilter(this);
    connect(List1, &QListView::clicked, this, &Orbcodes::lineClicked);
    List1->installEventFilter(this);

    Picture2 = Place(new PictureButton(QStringLiteral("Picture2"), this), layout::Picture2);
    Picture2->setPicture(picture("firststep", FirstStepPicture));
    Picture2->setCursor(Qt::PointingHandCursor);
    connect(Picture2, &PictureButton::clicked, this, &Orbcodes::toggleFirstStepPanel);

    Cde_Valid = Place(new PictureButton(QStringLiteral("Cde_Valid"), this), layout::Cde_Valid);
    Cde_Valid->setCursor(Qt::PointingHandCursor);
    connect(Cde_Valid, &PictureButton::clicked, this, &Orbcodes::saveButton);
    Cde_Annul = Place(new PictureButton(QStringLiteral("Cde_Annul"), this), layout::Cde_Annul);
    Cde_Annul->setCursor(Qt::PointingHandCursor);
    connect(Cde_Annul, &PictureButton::clicked, this, &QWidget::close);

    // The hover frame marks one of the three big buttons. It lets the
    // pointer through, so that moving over its margin counts as moving over
    // the window itself.
    Shape1 = Place(new QFrame(this), layout::Shape1);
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

    List2 = Place(new QListWidget(this), layout::List2);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();
}

void Orbcodes::buildSidePanels() {
    const auto& english = language::TextsFor(language::Language::English);

    Step = Place(new QGroupBox(QString::fromUtf8(english.stepCaption), this), SidePanel);
    Step->setObjectName(QStringLiteral("Step"));
    SetBackground(Step);
    Text3 = Place(new EntryBox(QStringLiteral("Text3"), 3, Step), layout::Text3);
    Text3->setText(QStringLiteral("000"));
    Step->hide();
    connect(Text3, &QLineEdit::textChanged, this, &Orbcodes::text3Changed);
    connect(Text3, &EntryBox::focusReceived, this, &SelectionneTexte);
    connect(Text3, &EntryBox::escapePressed, this, &Orbcodes::text3Escape);
    connect(Text3, &EntryBox::enterPressed, this, &Orbcodes::text3Enter);

    Modif = Place(new QGroupBox(QString::fromUtf8(english.modifCaption), this), SidePanel);
    Modif->setObjectName(QStringLiteral("Modif"));
    SetBackground(Modif);
    Text2 = Place(new EntryBox(QStringLiteral("Text2"), 2, Modif), layout::Text2);
    Text2->setText(QStringLiteral("00"));
    Modif->hide();
    connect(Text2, &QLineEdit::textChanged, this, &Orbcodes::text2Changed);
    connect(Text2, &EntryBox::focusReceived, this, &SelectionneTexte);
    connect(Text2, &EntryBox::escapePressed, this, &Orbcodes::text2Escape);
    connect(Text2, &EntryBox::enterPressed, this, &Orbcodes::text2Enter);
}

void Orbcodes::buildAboutPanel() {
    const auto& english = language::TextsFor(language::Language::English);
    const QColor darkBlue(0, 0, 192);

    Frame1 = Place(new QFrame(this), layout::Frame1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    SetBackground(Frame1);

    Lang12 = Place(MakeLabel(QStringLiteral("Lang(12)"), QString::fromUtf8(english.aboutTitle),
                             SansSerif(9.75, true), Frame1),
                   layout::Lang12);
    SetTextColour(Lang12, Qt::white);

    Picture5 = Place(new PictureButton(QStringLiteral("Picture5"), Frame1), layout::Picture5);
    Picture5->setPicture(picture("close", ClosePicture));
    connect(Picture5, &PictureButton::clicked, this, &Orbcodes::closeAbout);

    Label2 = Place(MakeLabel(QStringLiteral("Label2"), QString::fromUtf8(language::AppTitle),
                             Arial(18, true), Frame1),
                   layout::Label2);
    SetTextColour(Label2, QColor(255, 0, 0));

    Lang14 = Place(MakeLabel(QStringLiteral("Lang(14)"), QString::fromUtf8(english.emulatorLine),
                             SansSerif(9.75), Frame1),
                   layout::Lang14);
    SetTextColour(Lang14, darkBlue);

    Label18 = Place(MakeLabel(QStringLiteral("Label18"), QString(), SansSerif(12), Frame1),
                    layout::Label18);
    SetTextColour(Label18, darkBlue);

    Picture22 = Place(new QLabel(Frame1), layout::Picture22);
    Picture22->setObjectName(QStringLiteral("Picture22"));
    Picture22->setPixmap(picture("author", AuthorPicture));
    Picture22->setAlignment(Qt::AlignCenter);

    Label17 = Place(MakeLabel(QStringLiteral("Label17"), QString::fromUtf8(language::AuthorLine),
                              SansSerif(DefaultPoints, true), Frame1),
                    layout::Label17);
    SetTextColour(Label17, Qt::white);
    Label17->setWordWrap(true);

    for (QLabel* centred : {Label2, Lang14, Label18, Label17})
        centred->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FitText(Label2);
    Frame1->hide();
}

void Orbcodes::buildPictureStores() {
    using language::Language;
    const auto& french = language::TextsFor(Language::French);
    const auto& english = language::TextsFor(Language::English);
    const char* frenchFaces[] = {french.openPicture, french.savePicture, french.quitPicture};
    const char* englishFaces[] = {english.openPicture, english.savePicture, english.quitPicture};
    for (int i = 0; i < 3; ++i) {
        const int width = layout::Picture1.width, height = layout::Picture1.height;
        btFR[i] = Place(new QLabel(this), Twips{btFRLeft, btTops[i], width, height});
        btFR[i]->setObjectName(QStringLiteral("btFR(%1)").arg(i + 1));
        btFR[i]->setPixmap(picture(frenchFaces[i], ButtonPicture));
        btFR[i]->hide();
        btEN[i] = Place(new QLabel(this), Twips{btENLeft, btTops[i], width, height});
        btEN[i]->setObjectName(QStringLiteral("btEN(%1)").arg(i + 1));
        btEN[i]->setPixmap(picture(englishFaces[i], ButtonPicture));
        btEN[i]->hide();
    }
    // The three big buttons are built with their French faces.
    Picture1->setPicture(btFR[0]->pixmap());
    Cde_Valid->setPicture(btFR[1]->pixmap());
    Cde_Annul->setPicture(btFR[2]->pixmap());
}

void Orbcodes::buildMenu() {
    const auto& french = language::TextsFor(language::Language::French);
    m1 = new QMenu(this);
    m1->setObjectName(QStringLiteral("m1"));
    m1ins = m1->addAction(QString::fromUtf8(french.insertItem), this, &Orbcodes::insertStep);
    m1ins->setObjectName(QStringLiteral("m1ins"));
    m1mod = m1->addAction(QString::fromUtf8(french.changeItem), this, &Orbcodes::openModifyPanel);
    m1mod->setObjectName(QStringLiteral("m1mod"));
    m1lig = m1->addSeparator();
    m1lig->setObjectName(QStringLiteral("m1lig"));
    m1sup = m1->addAction(QString::fromUtf8(french.deleteItem), this, &Orbcodes::deleteStep);
    m1sup->setObjectName(QStringLiteral("m1sup"));
}

void Orbcodes::setFocusOrder() {
    const QList<QWidget*> order = {Text1,    Cde_Valid, Cde_Annul, List1,    Text2,   Picture1,
                                   Picture5, ChxLang,   Text3,     Picture2, Picture3};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Orbcodes::startUp() {
    setWindowWidth(NarrowWidth); // also sets the height
    Frame1->move(px(AboutLeft), Frame1->y());
    move(WindowPosition(screen()->geometry(), screen()->availableGeometry(),
                        QSize(NarrowWidth, WindowHeight)));
    Label18->setText(QString::fromUtf8(language::Version));
    LireIni(keyModel.Mnemo);
    lines.Filling = false;
    lines.Modified = false;
    lines.FirstStep = "000";
    switchLanguage();
    // The window shows with the focus in the code box, at rest.
    returnToRest();
}

void Orbcodes::setWindowWidth(int twips) {
    setFixedSize(px(twips), px(WindowHeight));
}

void Orbcodes::closeSidePanels() {
    Step->hide();
    Modif->hide();
    setWindowWidth(NarrowWidth);
}

void Orbcodes::mousePressEvent(QMouseEvent* event) {
    // Only a click on the bare background; a label or frame that lets a click
    // through does not count.
    if (!childAt(event->position().toPoint()))
        Text1->setFocus(Qt::MouseFocusReason);
}

void Orbcodes::mouseMoveEvent(QMouseEvent* event) {
    if (!childAt(event->position().toPoint()))
        hideHoverFrame();
}

const language::Texts& Orbcodes::texts() const {
    return language::TextsFor(language::ShowingLanguage(Modif->title()));
}

void Orbcodes::switchLanguage() {
    using language::Language;
    const Language next = language::Other(language::ShowingLanguage(Modif->title()));
    const auto& texts = language::TextsFor(next);
    QLabel* const* faces = next == Language::French ? btFR : btEN;

    Step->setTitle(QString::fromUtf8(texts.stepCaption));
    Modif->setTitle(QString::fromUtf8(texts.modifCaption));
    Picture1->setPicture(faces[0]->pixmap());
    Cde_Valid->setPicture(faces[1]->pixmap());
    Cde_Annul->setPicture(faces[2]->pixmap());
    Lang12->setText(QString::fromUtf8(texts.aboutTitle));
    Lang14->setText(QString::fromUtf8(texts.emulatorLine));
    FitText(Lang12);
    FitText(Lang14);
    m1ins->setText(QString::fromUtf8(texts.insertItem));
    m1mod->setText(QString::fromUtf8(texts.changeItem));
    m1sup->setText(QString::fromUtf8(texts.deleteItem));
    MsgEnreg = QString::fromUtf8(texts.saveQuestion);
    language::UseToolkitTexts(next);
    Text1->setFocus();
}

void Orbcodes::openAbout() {
    setWindowWidth(NarrowWidth);
    for (QWidget* covered :
         std::initializer_list<QWidget*>{ChxLang, Modif, Step, Picture2, Picture3})
        covered->hide();
    Frame1->raise();
    Frame1->show();
    setCoveredReachable(false);
}

void Orbcodes::closeAbout() {
    Frame1->hide();
    setCoveredReachable(true);
    for (QWidget* back : std::initializer_list<QWidget*>{Picture2, Picture3, ChxLang})
        back->show();
    Text1->takeFocus();
}

// The About panel covers the main column: no key may reach the controls
// beneath it, but for the code box, where typing goes on.
void Orbcodes::setCoveredReachable(bool reachable) {
    for (QWidget* covered : std::initializer_list<QWidget*>{List1, Picture1, Cde_Valid, Cde_Annul})
        covered->setEnabled(reachable);
}

void Orbcodes::markButton(int buttonTop) {
    Shape1->move(Shape1->x(), px(buttonTop - HoverFrameRise));
    Shape1->show();
}

void Orbcodes::hideHoverFrame() {
    Shape1->hide();
}
