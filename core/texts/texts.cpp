/*
 * Holds the French and English text tables and the helpers that turn file errors, left-out lines
 * and refused names into messages. TextsFor picks a table by language, and Format fills a
 * pattern's %1 to %9 slots. The reason helpers choose a text by enum value. LeftOutText and
 * RefusedNameText build the "why" part first, then fill a table's pattern with line, column, text
 * and that reason.
 */
#include "texts.h"

#include "core/keycodes/keymodel.h"

namespace language {

namespace {

// Texts is filled by position, so each string must sit where its field sits in Texts. A string
// added, dropped or swapped here shifts every later text onto the wrong field. Adjacent literals
// with no comma between them join into one field.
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
    "... et %1 de plus",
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
    "Le texte collé n'a pas été repris en entier. Laissé(s) de côté : %1.\n%2",
    "%1 ligne(s)",
    "%1 nom(s)",
    "%1 et %2",
    "Imprimer...",
    "Exporter en PDF...",
    "L'impression n'est pas installée avec ce programme. L'export en PDF reste possible.",
    "Aucune imprimante n'a été choisie : ce programme n'imprime que sur une imprimante. "
    "L'export en PDF enregistre le listing dans un fichier PDF.",
    "Le fichier %1 n'a pas été ouvert : %2\n"
    "Pour l'ouvrir seul, videz d'abord le listing (CLR), puis ouvrez-le.",
    "sa première ligne n'est pas un pas de programme, si bien qu'il ne peut ni continuer "
    "le listing ni le remplacer.",
    "la dernière ligne du listing n'est pas un pas de programme, si bien que le fichier ne "
    "peut ni le continuer ni le remplacer.",
    "Le fichier de codes %1 ne contient que des pas : %2 ligne(s) du listing qui n'en sont "
    "pas y ont été laissée(s) de côté, et le listing reste à enregistrer.\n%3",
    "le listing dépasserait %1 Mio",
    "pas un pas de programme",
    "reviendrait autrement des noms",
    "Plusieurs fichiers de ce dossier s'affichent comme %1 : impossible de savoir lequel est "
    "voulu. Renommez-les dans un gestionnaire de fichiers pour en choisir un.",
    "Varnic Codes s'est arrêté sans enregistrer un listing :\n%1, %2 pas, modifié le %3.\n"
    "Le récupérer ?",
    "sans titre",
    "Récupérer",
    "Abandonner",
    "Plus tard",
    "Abandonner ce listing pour de bon ? Il ne pourra plus être récupéré.",
    "Un fichier de récupération n'était pas sûr ; il a été mis de côté :\n%1\n%2",
    "Il est tronqué.",
    "Une autre version du programme l'a écrit.",
    "Son contenu est abîmé.",
    "Le fichier %1 a changé sur le disque depuis que Varnic Codes l'a lu ou écrit : un autre "
    "programme l'a modifié.\nL'écraser quand même ?",
    "Écraser",
    "Enregistrer ailleurs...",
    "%1 a changé sur le disque.",
    "Le fichier %1 est ouvert dans une autre fenêtre de Varnic Codes, avec des changements "
    "qui n'y sont pas enregistrés. L'enregistrer des deux côtés ferait perdre ceux de l'un.",
    "Le listing ne peut pas être gardé pour une récupération : %1",
    "ligne %1, colonne %2 : %3 (%4)",
    "aucune touche ne porte ce nom",
    "les codes %1 portent ce nom",
    "Rien n'a été collé : %1 nom(s) du texte ne sont ceux d'aucune touche.\n%2",
    "Touche :",
    "Touches par nom...",
    "Ouvrir",
    "Enregistrer",
    "Quitter",
    "A propos",
    "Effacer le listing",
    "Fermer",
    "Langue",
    "%1 (%2)",
    "Réglages : %1",
    "Réglages : aucun fichier OrbConv.ini",
    "Aucun fichier récent",
    "Chercher (F3 : suivant) :",
    "Aller au pas :",
};

// The fields come in the same order as in French, and each text keeps the same %N slots as its
// French counterpart, since callers pass the same values whichever table is shown.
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
    "... and %1 more",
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
    "Not all of the pasted text was taken in. Left out: %1.\n%2",
    "%1 line(s)",
    "%1 name(s)",
    "%1 and %2",
    "Print...",
    "Export as PDF...",
    "Printing is not installed with this program. Export as PDF still works.",
    "No printer was chosen: this program prints to printers only. "
    "Export as PDF saves the listing as a PDF file.",
    "The file %1 was not opened: %2\n"
    "To open it on its own, empty the listing first (CLR), then open it.",
    "its first line is not a step, so it can neither continue the listing nor replace it.",
    "the listing's last line is not a step, so the file can neither continue it nor "
    "replace it.",
    "The code file %1 holds steps only: %2 line(s) of the listing that are no steps were "
    "left out of it, and the listing stays unsaved.\n%3",
    "the listing would pass %1 MiB",
    "not a step",
    "would come back otherwise from names",
    "Several files of this folder show as %1: which one was meant cannot be told. Rename them "
    "in a file manager to choose one.",
    "Varnic Codes stopped without saving a listing:\n%1, %2 steps, last changed %3.\n"
    "Recover it?",
    "untitled",
    "Recover",
    "Discard",
    "Later",
    "Discard this listing for good? It cannot be recovered afterwards.",
    "A recovery file could not be trusted; it was set aside:\n%1\n%2",
    "It is cut short.",
    "Another version of the program wrote it.",
    "Its content is damaged.",
    "The file %1 has changed on disk since Varnic Codes last read or wrote it: another "
    "program changed it.\nOverwrite it all the same?",
    "Overwrite",
    "Save elsewhere...",
    "%1 has changed on disk.",
    "The file %1 is open in another Varnic Codes window, with changes not saved there. "
    "Saving it from both would lose the changes of one of them.",
    "The listing cannot be kept for recovery: %1",
    "line %1, column %2: %3 (%4)",
    "no key has this name",
    "codes %1 share this name",
    "Nothing was pasted: %1 name(s) of the text are no key's.\n%2",
    "Key:",
    "Keys by name...",
    "Open",
    "Save",
    "Quit",
    "About",
    "Clear the listing",
    "Close",
    "Language",
    "%1 (%2)",
    "Settings: %1",
    "Settings: no OrbConv.ini file",
    "No recent files",
    "Find (F3: next):",
    "Go to step:",
};

} // namespace

// English serves every value that is not French.
const Texts& TextsFor(Language language) {
    return language == Language::French ? French : English;
}

// Any value that is not French maps to French, so the two languages swap back and forth.
Language Other(Language language) {
    return language == Language::French ? Language::English : Language::French;
}

std::string Format(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string made;
    made.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // At the last character there is no next one, and '\0' fails the digit test, so a trailing
        // '%' is kept.
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        // The index is computed before the test. It is only used after the condition has checked
        // that next lies between '1' and '9'.
        const std::size_t index = static_cast<std::size_t>(next - '1');
        if (text[at] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            made.append(values.begin()[index]);
            // Skips the digit so it is not copied after the value.
            ++at;
        } else {
            made.push_back(text[at]);
        }
    }
    return made;
}

// None gives an empty string. Each named problem maps to its own text. Other, and any value
// outside the listed cases, leaves the switch and gets otherError filled with error.code as a
// decimal number.
std::string ReasonText(const Texts& texts, const files::FileError& error) {
    using files::FileProblem;
    switch (error.problem) {
    case FileProblem::None:
        return {};
    case FileProblem::NotFound:
        return texts.notFound;
    case FileProblem::Denied:
        return texts.denied;
    case FileProblem::NotRegular:
        return texts.notRegular;
    case FileProblem::TooLarge:
        // The limit is in whole MiB, truncated by integer division, so the message follows
        // files::MaxOpenBytes.
        return Format(texts.tooLarge, {std::to_string(files::MaxOpenBytes / (1024 * 1024))});
    case FileProblem::DiskFull:
        return texts.diskFull;
    case FileProblem::ReadOnly:
        return texts.readOnly;
    case FileProblem::NameTooLong:
        return texts.nameTooLong;
    case FileProblem::Io:
        return texts.ioError;
    case FileProblem::Other:
        break;
    }
    return Format(texts.otherError, {std::to_string(error.code)});
}

// ListingFull breaks out of the switch and shares the final return with any unlisted value, so
// every reason yields some text.
std::string LeftOutReasonText(const Texts& texts, files::LeftOutReason reason) {
    switch (reason) {
    case files::LeftOutReason::NotACode:
        return texts.notACode;
    case files::LeftOutReason::PastStep999:
        return texts.pastStep999;
    case files::LeftOutReason::TooLarge:
        // The same MiB limit as ReasonText's TooLarge, but worded for the whole listing.
        return Format(texts.tooLargeListing, {std::to_string(files::MaxOpenBytes / (1024 * 1024))});
    case files::LeftOutReason::NotAStep:
        return texts.notAStep;
    case files::LeftOutReason::Otherwise:
        return texts.otherwise;
    case files::LeftOutReason::ListingFull:
        break;
    }
    return texts.listingFull;
}

// Column 0 marks a whole line left out, reported with leftOutLine (line, text, why). Any other
// column points into a line of names and uses the refusedName pattern, which adds the column. The
// reason is computed once, before either branch.
std::string LeftOutText(const Texts& texts, const files::LeftOut& line) {
    const std::string why = LeftOutReasonText(texts, line.reason);
    if (line.column == 0)
        return Format(texts.leftOutLine, {std::to_string(line.line), line.text, why});
    return Format(texts.refusedName,
                  {std::to_string(line.line), std::to_string(line.column), line.text, why});
}

// Puts ", " between codes and never before the first. An empty list gives an empty string, and one
// code gives its keycodes::CodeText alone.
std::string CodesText(const std::vector<int>& codes) {
    std::string text;
    for (const int code : codes)
        text += (text.empty() ? "" : ", ") + keycodes::CodeText(code);
    return text;
}

// A name no code answers to gets unknownName. A name that several codes carry gets sharedName
// filled with those codes through CodesText. Either way the refusedName pattern places it by line
// and column, as LeftOutText does for names.
std::string RefusedNameText(const Texts& texts, const files::RefusedName& name) {
    const std::string why = name.codes.empty() ? std::string(texts.unknownName)
                                               : Format(texts.sharedName, {CodesText(name.codes)});
    return Format(texts.refusedName,
                  {std::to_string(name.line), std::to_string(name.column), name.token, why});
}

} // namespace language
