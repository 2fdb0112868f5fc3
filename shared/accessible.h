#pragma once
// What a screen reader finds on the window, through the toolkit's
// accessibility interfaces (AT-SPI on a Linux desktop): a role and a name
// for each control, in the language showing. Qt gives most controls theirs
// from what they show; the pictures that act as buttons, the language flag,
// the pictures that are only there to be looked at and the notice at the
// foot of the window are told here what they are. Nothing here changes what
// the window shows or how it answers the mouse and the keys.

#include <QString>

class QLabel;
class QWidget;

namespace screenreader {

// Makes the window's own interfaces known to the toolkit: called once,
// before the first window is built. Cheap: interfaces are made only when a
// screen reader asks.
void Install();

// A field's name from the caption before it: "Code :" gives "Code".
QString CaptionName(const QString& caption);
// `field` is labelled by `caption` (a screen reader says the caption when
// the field takes the focus), and named after it.
void LabelledBy(QWidget* field, QLabel* caption);

// A picture shown only to be looked at: left out of what is read.
void Decorative(QWidget* widget);
// A line the user should hear of when it shows, though it asks nothing: an
// alert, read as it appears.
void Alert(QWidget* widget);
// A panel laid over the window, read as a group of what it holds, named as
// its accessible name says.
void Panel(QWidget* widget);

// Each of these is to be called as soon as the widget is made: the toolkit
// keeps the interface it makes for a widget at its first event.

// The language flag: one picture, half French and half British, read as a
// group of two radio buttons, "Français" and "English", the language
// showing checked; choosing the other one switches, as a click on the flag
// does. Made over `flag`, a picture button, which owns it.
class LanguageChoice;
LanguageChoice* MakeLanguageChoice(QWidget* flag);
// The language showing has changed (`english` or French): the two say which
// is checked now.
void LanguageShown(LanguageChoice* choice, bool english);

} // namespace screenreader
