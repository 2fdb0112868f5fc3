#pragma once
// File names as the user sees them and as the system knows them. The system
// takes any bytes; the window shows UTF-8, or Latin-1 where a name is not
// UTF-8, as names from older systems often are.

#include <QString>

#include <string>

// The bytes of a name typed or chosen in a dialog.
std::string LocalPath(const QString& path);
// The same, but where a folder or file of the path does not exist under its
// UTF-8 name and does under its Latin-1 one, the Latin-1 one: so a file
// named on an older system can be opened by the name it shows.
std::string ExistingLocalPath(const QString& path);
// A name from the system, to show.
QString ShownPath(const std::string& path);
