#pragma once
// Small routines shared by the whole program.

#include "core/settings/lireini.h"

#include <QMessageBox>
#include <QString>

class QLineEdit;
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
// The same for the box the program gives the focus to: the window may not be
// the active one yet (a dialog has just closed, and the desktop, or the lack
// of one, activates it late), and then no box has the focus to act on.
void SelectionneTexte(QLineEdit* box);
// A message box over the window, titled with the program's name. Its text is
// shown as it is, never read as markup: it may hold a file's name or a line
// of a file.
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& message);
void ShowWarning(QWidget* parent, const QString& message);
// FichierExiste, the file-exists probe, is the settings reader's
// (core/settings/lireini.h).
