#pragma once
// The start-up routine of the mnemonic table, and where the settings file is
// looked for: beside the program first, then where a desktop keeps a user's
// settings ($XDG_CONFIG_HOME/varnic-codes, by default ~/.config/varnic-codes)
// and the system's ($XDG_CONFIG_DIRS, by default /etc/xdg, each with
// varnic-codes/ after it). The first that exists is read; an installed
// program lives where no user may put a file beside it.

#include "core/disk/filepath.h"
#include "core/keycodes/mnemo.h"

#include <vector>

// True when the path names a regular file that can be opened for reading; a
// pipe, a device or a folder is none. Never waits, never reports an error.
bool FichierExiste(const files::FilePath& path);

// Where the settings file is looked for, in that order.
std::vector<files::FilePath> SettingsPlaces();

// Builds the mnemonic table: the built-in texts, then whatever the settings
// file replaces. A missing, unreadable or strange file leaves the built-in
// texts; nothing here ever stops start-up. Gives the file it read, if any.
files::FilePath LireIni(keycodes::MnemoTable& Mnemo);
