#pragma once
// Listing files and code files: writing a listing out, splitting a file into
// entries, and taking entries into a listing the way Open does, all without
// the window or its dialogs.
//
// A listing file holds the listing lines as they stand; a code file holds
// only each step's two-digit code. Both end every line with CR LF and carry
// no header. Reading does not depend on the format: any file may mix listing
// lines, bare codes and comment lines.

#include "files/text.h"
#include "listing/listing.h"

#include <string>
#include <string_view>
#include <vector>

namespace files {

// The file name decides the format written: a path ending in "txt" (any
// letter case, dot or no dot) gets the code file.
bool IsCodeFilePath(std::string_view path);
// A path ending in "lst" (any letter case): Open first checks whether the
// file continues the listing or replaces it.
bool IsListingFilePath(std::string_view path);

// The bytes of the file: every line followed by CR LF, the whole line for a
// listing file, only the step's code (characters 5 and 6) for a code file.
// Lines are single-byte text and are written byte for byte; a first line that
// starts with a UTF-8 byte-order mark gets one more in front, since reading
// drops one.
std::string WriteListing(const std::vector<std::string>& lines, bool codeFile);

// The entries of a file, one per non-blank line, in file order. Lines end at
// CR LF, LF or CR; a UTF-8 byte-order mark at the very start is dropped.
// Anything else, commas, quotes and NUL bytes included, stays in the entry.
std::vector<std::string> ReadEntries(std::string_view bytes);

// Empty or made of blanks only.
bool IsBlankLine(std::string_view line);
// "//" as the first characters, blanks in front allowed.
bool IsCommentEntry(std::string_view entry);
// Not a comment, and exactly two characters once the blanks around it are
// removed: entered as if typed into the code box, which refuses anything but
// two digits.
bool IsCodeEntry(std::string_view entry);

// What loading entries did, so that the window can act on it.
struct OpenReport {
    bool replaced = false; // the listing was emptied before the entries were read
    bool stopped = false;  // the continuation check found no step number: nothing changed
    int added = 0;         // lines the listing gained
};

// What a file does to the listing: a listing file that starts one step after
// the listing's last step continues it, any other replaces it; a file that is
// not a listing file is always appended. Stop when either step number is
// missing: nothing is to change.
enum class Continuation { Append, Replace, Stop };
Continuation CheckContinuation(const listing::Listing& program,
                               const std::vector<std::string>& entries, bool listingFile);

// Takes a file's entries into the listing. For a listing file that does not
// start one step after the listing's last step, the listing is emptied first.
// Comments are skipped, code entries are typed through addStep, any other
// entry becomes a new last line unchanged. Does not set Modified itself
// (addStep does, for each code it takes).
OpenReport LoadEntries(listing::Listing& program, const std::vector<std::string>& entries,
                       bool listingFile);

} // namespace files
