#include "language.h"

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
    "Le fichier %1 n'a pas pu être enregistré.\n%2\nUn fichier précédent de ce nom reste intact.",
    "Le fichier %1 n'a pas pu être ouvert.\n%2",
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
    "The file %1 could not be saved.\n%2\nAny previous file of that name is left as it was.",
    "The file %1 could not be opened.\n%2",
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

} // namespace language
