#include "aboutpanel.h"

#include "shared/accessible.h"
#include "shared/artwork.h"
#include "shared/language.h"
#include "shared/layout.h"
#include "shared/picturebutton.h"

#include <QFontMetrics>
#include <QLabel>

using namespace layout;

namespace {

const QColor DarkBlue(0, 0, 192);

QLabel* MakeLabel(const QString& name, const QString& text, const QFont& font, QColor colour,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The panel's labels were laid out for fonts that may be missing here; a
// stand-in that runs wider grows the label (about its centre when its text
// is centred), within the panel, and is made smaller only if the panel is
// too narrow for it.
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

} // namespace

AboutPanel::AboutPanel(QWidget* window)
    : QFrame(window) {
    screenreader::Panel(this);
    setObjectName(QStringLiteral("Frame1"));
    // Built out of the way, as the window always had it, and moved over the
    // main column at start-up.
    Place(this, layout::Frame1);
    SetBackground(this);

    // The close box has its place in the window's focus order, and start-up
    // writes the version: both are there from the start. The rest of the
    // panel is built when it first shows.
    Picture5 = Place(new PictureButton(QStringLiteral("Picture5"), this), layout::Picture5);
    connect(Picture5, &PictureButton::clicked, this, &AboutPanel::closeRequested);
    Label18 = Place(MakeLabel(QStringLiteral("Label18"), QString(), SansSerif(12), DarkBlue, this),
                    layout::Label18);
    Label18->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hide();
}

void AboutPanel::setCloseText(const QString& name, const QString& tip) {
    Picture5->setAccessibleName(name);
    Picture5->setToolTip(tip);
}

QWidget* AboutPanel::closeBox() const {
    return Picture5;
}

void AboutPanel::setVersion(const QString& version) {
    Label18->setText(version);
}

void AboutPanel::setTexts(const QString& title, const QString& emulatorLine) {
    setAccessibleName(title);
    const auto texts = qMakePair(title, emulatorLine);
    if (Lang12) {
        fitLines(texts);
        return;
    }
    if (!textsGiven.contains(texts))
        textsGiven.append(texts);
    showing = texts;
}

// A path breaks after each of its slashes when it is too long for a line.
void AboutPanel::setSettingsLine(const QString& line) {
    settingsLine = line;
    if (!settings)
        return;
    settings->setText(QString(line).replace(u'/', QStringLiteral("/\u200B")));
    settings->setToolTip(line); // whole, should the label cut it
}

void AboutPanel::showEvent(QShowEvent* event) {
    if (!Lang12)
        build();
    QFrame::showEvent(event);
}

void AboutPanel::build() {
    Lang12 = Place(
        MakeLabel(QStringLiteral("Lang(12)"), QString(), SansSerif(9.75, true), Qt::white, this),
        layout::Lang12);
    Label2 = Place(MakeLabel(QStringLiteral("Label2"), QString::fromUtf8(language::AppTitle),
                             Arial(18, true), QColor(255, 0, 0), this),
                   layout::Label2);
    Lang14 =
        Place(MakeLabel(QStringLiteral("Lang(14)"), QString(), SansSerif(9.75), DarkBlue, this),
              layout::Lang14);
    Picture22 = Place(new QLabel(this), layout::Picture22);
    screenreader::Decorative(Picture22);
    Picture22->setObjectName(QStringLiteral("Picture22"));
    Picture22->setAlignment(Qt::AlignCenter);
    Label17 = Place(MakeLabel(QStringLiteral("Label17"), QString::fromUtf8(language::AuthorLine),
                              SansSerif(DefaultPoints, true), Qt::white, this),
                    layout::Label17);
    Label17->setWordWrap(true);
    settings = Place(MakeLabel(QStringLiteral("SettingsLine"), QString(), SansSerif(DefaultPoints),
                               DarkBlue, this),
                     layout::SettingsLine);
    settings->setWordWrap(true);
    settings->setTextFormat(Qt::PlainText);
    setSettingsLine(settingsLine);
    for (QLabel* centred : {Label2, Lang14, Label17, settings})
        centred->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (QWidget* built :
         std::initializer_list<QWidget*>{Lang12, Label2, Lang14, Picture22, Label17, settings})
        built->show();

    const qreal ratio = devicePixelRatioF();
    Picture5->setPicture(artwork::Picture(QStringLiteral("close"), ClosePicture, ratio));
    Picture22->setPixmap(artwork::Picture(QStringLiteral("author"), AuthorPicture, ratio));
    FitText(Label2);
    if (!textsGiven.isEmpty() && textsGiven.back() != showing)
        textsGiven.append(showing);
    for (const auto& texts : std::as_const(textsGiven))
        fitLines(texts);
    textsGiven.clear();
}

void AboutPanel::fitLines(const QPair<QString, QString>& texts) {
    Lang12->setText(texts.first);
    Lang14->setText(texts.second);
    FitText(Lang12);
    FitText(Lang14);
}
