#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace language {

namespace {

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
};

} // namespace

const Texts& TextsFor(Language language) {
    return language == Language::French ? French : English;
}

Language ShowingLanguage(const QString& modifCaption) {
    return modifCaption == QString::fromUtf8(English.modifCaption) ? Language::English
                                                                   : Language::French;
}

Language Other(Language language) {
    return language == Language::French ? Language::English : Language::French;
}

QString LeftOutLines(const Texts& texts, const files::OpenReport& report) {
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
    for (const files::LeftOut& line : report.leftOut)
        shown << QString::fromUtf8(texts.leftOutLine)
                     .arg(QString::number(line.line),
                          QString::fromLatin1(line.text.data(), qsizetype(line.text.size())),
                          QString::fromUtf8(why(line.reason)));
    if (report.leftOutCount > report.leftOut.size())
        shown << QString::fromUtf8(texts.moreLeftOut);
    return shown.join(u'\n');
}

void UseToolkitTexts(Language language) {
    static QTranslator* french = nullptr;
    static bool installed = false;
    if (language == Language::French && !installed) {
        if (!french) {
            french = new QTranslator(QCoreApplication::instance());
            if (!french->load(QStringLiteral("qtbase_fr"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                return; // not installed here: the toolkit stays in English
        }
        installed = QCoreApplication::installTranslator(french);
    } else if (language == Language::English && installed) {
        QCoreApplication::removeTranslator(french);
        installed = false;
    }
}

} // namespace language
