#include "accessible.h"

#include "core/texts/texts.h"
#include "shared/picturebutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace screenreader {

namespace {

// What each of the window's own widgets is, for its interface.
const char* const KindProperty = "varnicAccessible";
constexpr int DecorativeKind = 1;
constexpr int AlertKind = 2;
constexpr int LanguageKind = 3;
constexpr int LanguageGroupKind = 4;
constexpr int PanelKind = 5;

int KindOf(const QObject* object) {
    return object->property(KindProperty).toInt();
}

// A picture that acts as a button: a push button, pressed as it is clicked.
// One is disabled only while the About panel lies over it: it is not there
// to be read then.
class PictureButtonInterface : public QAccessibleWidget {
public:
    explicit PictureButtonInterface(PictureButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = state.invisible || !widget()->isEnabled();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled())
            static_cast<PictureButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A picture only to be looked at: on the tree, as every child widget is,
// but never showing, so that no screen reader reads it.
class DecorationInterface : public QAccessibleWidget {
public:
    explicit DecorationInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// A line that says what the user should know: an alert, named by its text.
class AlertInterface : public QAccessibleWidget {
public:
    explicit AlertInterface(QLabel* label)
        : QAccessibleWidget(label, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

// One half of the flag, over its picture: a radio button for its language.
// It lets the mouse through to the flag, takes no focus and draws nothing.
class LanguageHalf : public QWidget {
public:
    LanguageHalf(QWidget* flag, bool english)
        : QWidget(flag) {
        // Told first what it is: the toolkit keeps the interface it makes
        // at the first event, its name being set is one.
        setProperty(KindProperty, LanguageKind);
        setObjectName(english ? QStringLiteral("English") : QStringLiteral("French"));
        setAccessibleName(QString::fromUtf8(english ? language::EnglishName : language::FrenchName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        const int half = flag->width() / 2;
        setGeometry(english ? half : 0, 0, english ? flag->width() - half : half, flag->height());
    }

    bool isChecked() const { return checked; }
    void setChecked(bool on) {
        if (checked == on)
            return;
        checked = on;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    // Chosen through a screen reader: the flag switches to it, as a click.
    void choose() {
        if (!checked && parentWidget()->isEnabled())
            static_cast<PictureButton*>(parentWidget())->click();
    }

private:
    bool checked = false;
};

class LanguageChoice : public QObject {
public:
    explicit LanguageChoice(QWidget* flag)
        : QObject(flag)
        , french(new LanguageHalf(flag, false))
        , english(new LanguageHalf(flag, true)) {
        flag->setProperty(KindProperty, LanguageGroupKind);
    }

    LanguageHalf* const french;
    LanguageHalf* const english;
};

namespace {

class LanguageInterface : public QAccessibleWidget {
public:
    explicit LanguageInterface(LanguageHalf* half)
        : QAccessibleWidget(half, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = half()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction())
            half()->choose();
    }

private:
    LanguageHalf* half() const { return static_cast<LanguageHalf*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    switch (KindOf(object)) {
    case DecorativeKind:
        return new DecorationInterface(widget);
    case AlertKind:
        if (auto* label = qobject_cast<QLabel*>(widget))
            return new AlertInterface(label);
        return nullptr;
    case LanguageKind:
        return new LanguageInterface(static_cast<LanguageHalf*>(widget));
    case LanguageGroupKind: // the flag: what it holds are the two languages
    case PanelKind:
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    default:
        break;
    }
    if (auto* button = qobject_cast<PictureButton*>(widget))
        return new PictureButtonInterface(button);
    return nullptr;
}

} // namespace

void Install() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

QString CaptionName(const QString& caption) {
    QString name = caption.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

void LabelledBy(QWidget* field, QLabel* caption) {
    caption->setBuddy(field);
    field->setAccessibleName(CaptionName(caption->text()));
}

void Decorative(QWidget* widget) {
    widget->setProperty(KindProperty, DecorativeKind);
}

void Alert(QWidget* widget) {
    widget->setProperty(KindProperty, AlertKind);
}

void Panel(QWidget* widget) {
    widget->setProperty(KindProperty, PanelKind);
}

LanguageChoice* MakeLanguageChoice(QWidget* flag) {
    return new LanguageChoice(flag);
}

void LanguageShown(LanguageChoice* choice, bool english) {
    choice->french->setChecked(!english);
    choice->english->setChecked(english);
}

} // namespace screenreader
