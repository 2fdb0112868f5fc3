#pragma once
// Every interface text that changes with the language, French and English
// side by side, for the window and the command line alike. Texts that stay
// the same in both languages live here too, so that each text is written
// once. Texts are UTF-8; "%1" to "%9" stand for what is put in them.

#include "core/disk/diskfile.h"
#include "core/listing/listingfile.h"

#include "version.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace language {

enum class Language { French, English };

struct Texts {
    const char* stepCaption;  // the First-step panel
    const char* modifCaption; // the Modify panel; also tells which language shows
    const char* openPicture;  // button faces, by picture name
    const char* savePicture;
    const char* quitPicture;
    const char* aboutTitle;
    const char* emulatorLine;
    const char* insertItem;
    const char* changeItem;
    const char* deleteItem;
    const char* saveQuestion; // asked on close with unsaved changes
    const char* yes;          // the buttons of the question
    const char* no;
    const char* cancel;
    const char* saveFailed;   // %1 the file, %2 the reason
    const char* previousKept; // added when a file of that name is left as it was
    const char* openFailed;   // %1 the file, %2 the reason
    const char* sameAsOpened; // %1 the file chosen in Open, then in Save
    const char* leftOut;      // %1 the file, %2 how many lines, %3 the first of them
    const char* leftOutLine;  // %1 its line number in the file, %2 its text, %3 why
    const char* moreLeftOut;  // after the lines shown: %1 how many more

    // Why a file could not be read or written.
    const char* notFound;
    const char* denied;
    const char* notRegular;
    const char* tooLarge; // %1 the limit in MiB
    const char* diskFull;
    const char* readOnly;
    const char* nameTooLong;
    const char* ioError;
    const char* otherError; // %1 the system's error number

    // Why Open left a line out.
    const char* notACode;
    const char* pastStep999;
    const char* listingFull;

    // Undo, redo and the clipboard in the popup menu, and the names of the
    // edits they undo (Insert, Change, Delete and the first step are named
    // as their menu item and panel are).
    const char* undoItem; // %1 the edit undone
    const char* redoItem; // %1 the edit redone
    const char* cutItem;
    const char* copyItem;
    const char* pasteItem;
    const char* typingEdit;
    const char* clearEdit;
    const char* openEdit;
    const char* pasteLeftOut; // %1 how many lines or names, %2 the first of them
    const char* linesCounted; // %1 how many lines
    const char* namesCounted; // %1 how many names
    const char* bothCounted;  // %1 the lines counted, %2 the names counted
    const char* printItem;
    const char* pdfItem;
    const char* noPrinting; // the printing module is missing
    const char* noPrinter;  // the print dialog chose no printer

    // Open that can neither continue the listing nor replace it.
    const char* notContinued; // %1 the file, %2 why
    const char* noFirstStep;
    const char* noLastStep;
    // Save as a code file, which holds the steps only.
    const char* codeFileLeftOut; // %1 the file, %2 how many lines, %3 the first of them
    // Why a line was left out, beyond those above.
    const char* tooLargeListing; // %1 the limit in MiB
    const char* notAStep;
    const char* otherwise; // written as names, a line would come back otherwise
    // A dialog's choice that several files show alike.
    const char* alikeNames; // %1 the name

    // The listings of windows that died, offered back at start-up.
    const char* recoveryQuestion; // %1 the file, %2 how many steps, %3 when it last changed
    const char* untitled;
    const char* recover;
    const char* discard;
    const char* later;
    const char* discardForGood;
    const char* recoverySetAside; // %1 the recovery file, %2 why
    const char* recoveryCut;
    const char* recoveryVersion;
    const char* recoveryDamaged;
    // The file changed on disk since the editor read or wrote it.
    const char* changedOnDisk; // %1 the file
    const char* overwrite;
    const char* saveElsewhere;
    const char* changedNotice; // %1 the file
    // The file is open, and changed, in another window.
    const char* openElsewhere; // %1 the file
    // The recovery file cannot be written.
    const char* notKept; // %1 why

    // Programs written by their key names.
    const char* refusedName;  // %1 line, %2 column, %3 the name, %4 why
    const char* unknownName;  // no code has it
    const char* sharedName;   // %1 the codes that share it
    const char* namesRefused; // %1 how many, %2 the first of them
    const char* finderCaption;
    const char* finderItem;

    // The buttons' tooltips, each followed by its key.
    const char* openTip;
    const char* saveTip;
    const char* quitTip;
    const char* aboutTip;
    const char* clearTip;
    const char* closeTip;     // the About panel's close box
    const char* languageName; // the flag, as a screen reader names it
    const char* withKey;      // %1 the tip, %2 the key
    // Which settings file was read, in the About panel.
    const char* settingsRead; // %1 the file
    const char* noSettings;
    // The Open button's menu of recent files, when there are none.
    const char* noRecentFiles;
    // The find and go-to bar.
    const char* findCaption;
    const char* goToCaption;
};

const Texts& TextsFor(Language language);
Language Other(Language language);

// The text with "%1", "%2"... replaced by the values, in order.
std::string Format(std::string_view text, std::initializer_list<std::string_view> values);

// Why a file could not be read or written, in words.
std::string ReasonText(const Texts& texts, const files::FileError& error);
// Why a line was left out, in words.
std::string LeftOutReasonText(const Texts& texts, files::LeftOutReason reason);
// A line, or a name of a names text, left out: where it is, what it is, why.
std::string LeftOutText(const Texts& texts, const files::LeftOut& line);
// Codes as a message lists them: "11, 42".
std::string CodesText(const std::vector<int>& codes);
// A name of a names text that no code answers to, where it is and why.
std::string RefusedNameText(const Texts& texts, const files::RefusedName& name);

// Texts that never change with the language.
inline constexpr char AppTitle[] = "Varnic Codes";
inline constexpr char CodeCaption[] = "Code :";
// Each language by its own name, on the flag's two halves.
inline constexpr char FrenchName[] = "Français";
inline constexpr char EnglishName[] = "English";
// The listing, as a screen reader names it.
inline constexpr char ListingName[] = "Listing";
inline constexpr char Version[] = VARNIC_VERSION;
inline constexpr char AuthorLine[] = "Programmes de calcul, pas à pas";
// The file dialogs speak French in both languages.
inline constexpr char SaveFilter[] = "Listes (*.lst)|*.lst|Texte (*.txt)|*.txt";
inline constexpr char OpenFilter[] = "Listes (*.lst) |*.lst|Texte (*.txt) |*.txt";
inline constexpr char OpenTitle[] = "Orb Codes";
inline constexpr char DefaultExt[] = "lst";
inline constexpr char PdfFilter[] = "PDF (*.pdf)|*.pdf";
inline constexpr char PdfExt[] = "pdf";
// At the foot of each printed page: %1 of %2.
inline constexpr char PageNumber[] = "page %1 / %2";

} // namespace language
