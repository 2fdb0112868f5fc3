#include "language.h"

#include "shared/systemtext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace language {

QString RefusedNames(const Texts& texts, const std::vector<files::RefusedName>& names) {
    QStringList shown;
    for (std::size_t i = 0; i < names.size() && i < files::LeftOutKept; ++i)
        shown << FromBytes(RefusedNameText(texts, names[i]));
    if (names.size() > files::LeftOutKept)
        shown << Shown(texts.moreLeftOut);
    return shown.join(u'\n');
}

Language ShowingLanguage(const QString& modifCaption) {
    return modifCaption == Shown(TextsFor(Language::English).modifCaption) ? Language::English
                                                                           : Language::French;
}

QString LeftOutLines(const Texts& texts, const files::OpenReport& report) {
    QStringList shown;
    for (const files::LeftOut& line : report.leftOut)
        shown << Shown(texts.leftOutLine)
                     .arg(QString::number(line.line), FromBytes(line.text),
                          Shown(LeftOutReasonText(texts, line.reason)));
    if (report.leftOutCount > report.leftOut.size())
        shown << Shown(texts.moreLeftOut);
    return shown.join(u'\n');
}

namespace {

// What a user does that may bring up one of Qt's own dialogs or menus: the
// window's close box too. Nothing of Qt's shows text before one of these.
bool IsUserAction(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Qt's French translation, read the first time the user acts while French
// shows, just before the action reaches the window: start-up would
// otherwise map and read a file that nothing on screen uses yet.
class ToolkitTranslation : public QObject {
public:
    using QObject::QObject;

    void use(Language language) {
        french = language == Language::French;
        if (french && !read) {
            QCoreApplication::instance()->installEventFilter(this);
            return;
        }
        apply();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (IsUserAction(event->type())) {
            QCoreApplication::instance()->removeEventFilter(this);
            if (french) {
                readTranslation();
                apply();
            }
        }
        return false;
    }

private:
    void readTranslation() {
        read = true;
        // Where it is not installed, the toolkit stays in English.
        found = translation.load(QStringLiteral("qtbase_fr"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    void apply() {
        if (french && found && !installed)
            installed = QCoreApplication::installTranslator(&translation);
        else if (!french && installed)
            installed = !QCoreApplication::removeTranslator(&translation);
    }

    QTranslator translation;
    bool french = false;
    bool read = false;
    bool found = false;
    bool installed = false;
};

} // namespace

void UseToolkitTexts(Language language) {
    static auto* toolkit = new ToolkitTranslation(QCoreApplication::instance());
    toolkit->use(language);
}

} // namespace language
