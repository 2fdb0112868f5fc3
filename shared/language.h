#pragma once
// The interface texts (core/texts/texts.h) as the window shows them, and the
// toolkit's own texts following the interface's language.

#include "core/texts/texts.h"

#include <QString>

namespace language {

// A text of the table, or made from one, as the window shows it.
inline QString Shown(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline QString Shown(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The first lines an open or a paste left out, one a line, with why, and
// how many more.
QString LeftOutLines(const Texts& texts, const files::OpenReport& report);
// How many lines, and how many names, a paste left out ("3 lines and 101
// names").
QString LeftOutCounted(const Texts& texts, const files::OpenReport& report);
// The first names of a names text that no code answers to, one a line, and
// how many more.
QString RefusedNames(const Texts& texts, const files::OpenReport& report);

// The Modify panel's English caption means English is showing.
Language ShowingLanguage(const QString& modifCaption);

// The toolkit's own texts (the file dialogs, their questions, the standard
// buttons and the entry boxes' menus) follow the interface: Qt's French
// translation while French shows, its built-in English otherwise.
void UseToolkitTexts(Language language);

} // namespace language
