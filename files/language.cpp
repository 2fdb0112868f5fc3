/*
 * Holds two fixed tables of interface texts, French and English, and turns file reports and file
 * errors into sentences from whichever table is chosen. TextsFor picks a table, ShowingLanguage
 * infers the language on screen from a caption, and Other flips between the two. LeftOutLines and
 * ReasonText fill a table's %1-style placeholders through QString::arg. UseToolkitTexts keeps Qt's
 * own dialogs in step with the chosen language, reading Qt's French translation only at the first
 * user action.
 */
#include "language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

namespace language {

namespace {

// Filled by position: each string goes to the Texts field of the same rank, so both tables must
// list their texts in the order Texts declares its fields, or a text shows in the wrong place.
constexpr Texts French{
    "Pas départ",
    "Modifier",
    "open_fr",
    "save_fr",
    "quit_fr",
    "A propos de...",
    "Emulateur Delvo / Varnic / Tessor",
    "Insérer",
    "Modifier",
    "Supprimer",
    "Voulez-vous enregistrer ?",
    "&Oui",
    "&Non",
    "Annuler",
    "Le fichier %1 n'a pas pu être enregistré.\n%2",
    "Le fichier qui portait ce nom est resté tel qu'il était.",
    "Le fichier %1 n'a pas pu être ouvert.\n%2",
    "Le fichier %1 est celui que vous ouvrez : l'enregistrer dessus l'effacerait.\n"
    "Choisissez un autre nom.",
    "Le fichier %1 n'a pas été repris en entier : %2 ligne(s) laissée(s) de côté.\n%3",
    "ligne %1 : %2 (%3)",
    "...",
    "Ce fichier ou ce dossier n'existe pas.",
    "L'accès en est refusé.",
    "Ce n'est pas un fichier ordinaire.",
    "Il dépasse %1 Mio, bien plus qu'aucun programme.",
    "Le disque est plein.",
    "Le disque est en lecture seule.",
    "Le nom est trop long.",
    "Le disque n'a pas pu être lu ou écrit.",
    "Erreur du système n° %1.",
    "pas un code",
    "pas au-delà de 999",
    "listing plein",
    "Annuler %1",
    "Rétablir %1",
    "Couper",
    "Copier",
    "Coller",
    "Saisie",
    "Effacer",
    "Ouvrir",
    "Le texte collé n'a pas été repris en entier : %1 ligne(s) laissée(s) de côté.\n%2",
    "Imprimer...",
    "Exporter en PDF...",
    "L'impression n'est pas installée avec ce programme. L'export en PDF reste possible.",
};

constexpr Texts English{
    "First step",
    "Modify",
    "open_en",
    "save_en",
    "quit_en",
    "About Varnic Codes",
    "Delvo / Varnic / Tessor Emulator",
    "Insert",
    "Change",
    "Delete",
    "Do you want to save the program ?",
    "&Yes",
    "&No",
    "Cancel",
    "The file %1 could not be saved.\n%2",
    "The file that had this name is left as it was.",
    "The file %1 could not be opened.\n%2",
    "The file %1 is the one being opened: saving over it would erase it.\n"
    "Choose another name.",
    "Not all of the file %1 was taken in: %2 line(s) left out.\n%3",
    "line %1: %2 (%3)",
    "...",
    "There is no such file or folder.",
    "Access to it is denied.",
    "It is not a regular file.",
    "It is larger than %1 MiB, far more than any program.",
    "The disk is full.",
    "The disk is read-only.",
    "The name is too long.",
    "The disk could not be read or written.",
    "System error %1.",
    "not a code",
    "past step 999",
    "listing full",
    "Undo %1",
    "Redo %1",
    "Cut",
    "Copy",
    "Paste",
    "Typing",
    "Clear",
    "Open",
    "Not all of the pasted text was taken in: %1 line(s) left out.\n%2",
    "Print...",
    "Export as PDF...",
    "Printing is not installed with this program. Export as PDF still works.",
};

} // namespace

const Texts& TextsFor(Language language) {
    // Any value other than French, not only English, gives the English table.
    return language == Language::French ? French : English;
}

Language ShowingLanguage(const QString& modifCaption) {
    // Only an exact match with the English table's modifCaption gives English; any other caption,
    // the empty one included, is taken as French.
    return modifCaption == QString::fromUtf8(English.modifCaption) ? Language::English
                                                                   : Language::French;
}

Language Other(Language language) {
    return language == Language::French ? Language::English : Language::French;
}

QString LeftOutLines(const Texts& texts, const files::OpenReport& report) {
    // A reason outside the three listed falls past the switch and also shows as listingFull.
    const auto why = [&texts](files::LeftOutReason reason) {
        switch (reason) {
        case files::LeftOutReason::NotACode:
            return texts.notACode;
        case files::LeftOutReason::PastStep999:
            return texts.pastStep999;
        case files::LeftOutReason::ListingFull:
            break;
        }
        return texts.listingFull;
    };
    QStringList shown;
    // Each kept line gives its number, its text read as Latin-1 since listing text is single-byte,
    // and its reason, all filled into leftOutLine.
    for (const files::LeftOut& line : report.leftOut)
        shown << QString::fromUtf8(texts.leftOutLine)
                     .arg(QString::number(line.line),
                          QString::fromLatin1(line.text.data(), qsizetype(line.text.size())),
                          QString::fromUtf8(why(line.reason)));
    // The report may keep fewer lines than it counts: with leftOutCount 5 and three kept lines,
    // three lines show and then the moreLeftOut marker. No lines gives an empty string, and join
    // adds no final newline.
    if (report.leftOutCount > report.leftOut.size())
        shown << QString::fromUtf8(texts.moreLeftOut);
    return shown.join(u'\n');
}

QString ReasonText(const Texts& texts, const files::FileError& error) {
    using files::FileProblem;
    switch (error.problem) {
    case FileProblem::None:
        return {};
    case FileProblem::NotFound:
        return QString::fromUtf8(texts.notFound);
    case FileProblem::Denied:
        return QString::fromUtf8(texts.denied);
    case FileProblem::NotRegular:
        return QString::fromUtf8(texts.notRegular);
    case FileProblem::TooLarge:
        // The limit is shown in whole MiB, rounded down: a limit of 8,388,608 bytes shows as 8,
        // and one of 9,000,000 also as 8.
        return QString::fromUtf8(texts.tooLarge).arg(files::MaxOpenBytes / (1024 * 1024));
    case FileProblem::DiskFull:
        return QString::fromUtf8(texts.diskFull);
    case FileProblem::ReadOnly:
        return QString::fromUtf8(texts.readOnly);
    case FileProblem::NameTooLong:
        return QString::fromUtf8(texts.nameTooLong);
    case FileProblem::Io:
        return QString::fromUtf8(texts.ioError);
    case FileProblem::Other:
        break;
    }
    // Other, and any value the switch does not list, shows the system's numeric code.
    return QString::fromUtf8(texts.otherError).arg(error.code);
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

    // Records the language wanted. While French is wanted and Qt's translation has not been read
    // yet, it only arms an application-wide filter and waits; in every other case the translator
    // is installed or removed at once.
    void use(Language language) {
        french = language == Language::French;
        if (french && !read) {
            QCoreApplication::instance()->installEventFilter(this);
            return;
        }
        apply();
    }

protected:
    // Sees every event of the application until the first user action, then removes itself
    // whatever the language; if English was chosen in the meantime, nothing is read.
    bool eventFilter(QObject*, QEvent* event) override {
        if (IsUserAction(event->type())) {
            QCoreApplication::instance()->removeEventFilter(this);
            if (french) {
                readTranslation();
                apply();
            }
        }
        // Returning false lets the action go on to its target, which then shows its dialog or menu
        // with the translation already in place.
        return false;
    }

private:
    void readTranslation() {
        // Set before loading, so that a missing or unreadable translation is tried only once.
        read = true;
        // Where it is not installed, the toolkit stays in English.
        found = translation.load(QStringLiteral("qtbase_fr"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // installed tracks the translator, so it is added at most once and removed only when present;
    // removeTranslator reports success, which turns installed back to false.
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
    // Created on the first call and parented to the application object, which deletes it; the
    // application must exist before that first call.
    static auto* toolkit = new ToolkitTranslation(QCoreApplication::instance());
    toolkit->use(language);
}

} // namespace language
