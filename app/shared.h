#pragma once
// Small routines shared by the whole program.

#include <QString>

class QWidget;

// Shows the busy pointer everywhere in the program.
void CurseurAttente();
// Back to each control's own pointer. There is no nesting: one call ends the
// busy state however many CurseurAttente came before.
void CurseurNormal();
// The text rules of the program, for the window's text: the text without
// the blanks around it, and whether it is made of decimal digits only.
QString TrimBlanks(const QString& text);
bool IsDigits(const QString& text);
// Trims the blanks around the text of the focused entry box and selects all
// of it, so that the next key typed replaces it. Does nothing for a control
// without text.
void SelectionneTexte();
// A warning box over the window, titled with the program's name.
void ShowWarning(QWidget* parent, const QString& message);
// True when the path names a regular file that can be opened for reading; a
// pipe, a device or a folder is none. Never waits, never reports an error.
bool FichierExiste(const QString& path);
