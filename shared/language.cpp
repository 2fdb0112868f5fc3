#include "language.h"

#include "shared/systemtext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace language {

namespace {

// A message's list: the lines shown, then how many more there are.
QString Listed(const Texts& texts, QStringList shown, std::size_t count) {
    if (count > std::size_t(shown.size()))
        shown << Shown(texts.moreLeftOut).arg(count - std::size_t(shown.size()));
    return shown.join(u'\n');
}

} // namespace

QString RefusedNames(const Texts& texts, const files::OpenReport& report) {
    QStringList shown;
    for (std::size_t i = 0; i < report.refusedNames.size() && i < files::LeftOutKept; ++i) {
        const files::RefusedName& name = report.refusedNames[i];
        const QString why = name.codes.empty()
                                ? Shown(texts.unknownName)
                                : Shown(texts.sharedName).arg(FromBytes(CodesText(name.codes)));
        shown << Shown(texts.refusedName)
                     .arg(QString::number(name.line), QString::number(name.column),
                          FromBytes(name.token), why);
    }
    return Listed(texts, shown, report.refusedCount);
}

Language ShowingLanguage(const QString& modifCaption) {
    return modifCaption == Shown(TextsFor(Language::English).modifCaption) ? Language::English
                                                                           : Language::French;
}

QString LeftOutLines(const Texts& texts, const files::OpenReport& report) {
    QStringList shown;
    for (const files::LeftOut& line : report.leftOut) {
        const QString why = Shown(LeftOutReasonText(texts, line.reason));
        shown << (line.column == 0 ? Shown(texts.leftOutLine)
                                         .arg(QString::number(line.line), FromBytes(line.text), why)
                                   : Shown(texts.refusedName)
                                         .arg(QString::number(line.line),
                                              QString::number(line.column), FromBytes(line.text),
                                              why));
    }
    return Listed(texts, shown, report.leftOutCount);
}

QString LeftOutCounted(const Texts& texts, const files::OpenReport& report) {
    const std::size_t names = report.leftOutNames;
    const std::size_t lines = report.leftOutCount - names;
    const QString linesText = Shown(texts.linesCounted).arg(lines);
    const QString namesText = Shown(texts.namesCounted).arg(names);
    if (names == 0)
        return linesText;
    return lines == 0 ? namesText : Shown(texts.bothCounted).arg(linesText, namesText);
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
