#pragma once
// The files last opened or saved, which the Open dialog and the Open
// button's menu offer again. They are kept in the file `recent` of the state
// folder, shared by every window and every run: each name followed by a NUL
// byte, the one byte no name holds, newest first. The file is replaced whole
// at each change, so a window reading it never sees it half-written; two
// windows changing it at once each put in their own list, and the last one
// written stays. Keeping the list is a convenience: nothing about it is ever
// worth a message, nor may it stop a Save or an Open.

#include "core/disk/filepath.h"

#include <cstddef>
#include <vector>

namespace files {

inline constexpr std::size_t MaxRecentFiles = 10;

// The files kept in `stateFolder`, newest first, those only that are still
// files. A name that makes no sense is passed over; a list that cannot be
// read (too large, not a file) gives none.
std::vector<FilePath> RecentFiles(const FilePath& stateFolder);

// Puts `file` first among the files kept in `stateFolder` (made if missing),
// a relative name as seen from the current folder. Whatever goes wrong
// leaves the list as it was.
void NoteRecentFile(const FilePath& stateFolder, const FilePath& file);

} // namespace files
