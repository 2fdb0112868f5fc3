#pragma once
// Listing files and code files: writing a listing out, splitting a file into
// entries, and taking entries into a listing the way Open does, all without
// the window or its dialogs.
//
// A listing file holds the listing lines as they stand; a code file holds
// only each step's two-digit code. Both end every line with CR LF and carry
// no header. Reading does not depend on the format: any file may mix listing
// lines, bare codes and comment lines.

#include "core/disk/diskfile.h"
#include "core/listing/listing.h"
#include "core/listing/names.h"
#include "core/listing/report.h"

#include <optional>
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

using listing::IsStepLine;

// The bytes of the file: every line followed by CR LF, the whole line for a
// listing file, only the step's code (characters 5 and 6) for a code file,
// which holds steps only: a line that is no step is left out of it (see
// LinesNoCodeFileHolds). Lines are written byte for byte; a first line that
// starts with a UTF-8 byte-order mark gets one more in front, since reading
// drops one.
std::string WriteListing(const std::vector<std::string>& lines, bool codeFile);
// How many bytes WriteListing gives for a listing file.
std::size_t ListingFileSize(const std::vector<std::string>& lines);

// What a file holds as the listing reads it: its bytes, or, after a UTF-16
// byte-order mark (either byte order), its characters as the listing keeps
// text (text::ListingText), never bytes with NULs in between.
std::string FileText(std::string bytes);

// One entry of a file: a line that is not blank, and where it stands in the
// file (its line number, from 1).
struct Entry {
    std::size_t line;
    std::string_view text;
};

// Walks a file's entries in file order without copying them, so that reading
// costs no more memory than what is kept. Lines end at CR LF, LF or CR; a
// UTF-8 byte-order mark at the very start is dropped. Anything else, commas,
// quotes and NUL bytes included, stays in the entry.
class EntryReader {
public:
    explicit EntryReader(std::string_view bytes);
    std::optional<Entry> next();

private:
    std::string_view rest;
    std::size_t line = 0;
};

// Empty or made of blanks only.
bool IsBlankLine(std::string_view line);
// "//" as the first characters, blanks in front allowed.
bool IsCommentEntry(std::string_view entry);
// Not a comment, and exactly two characters once the blanks around it are
// removed: entered as if typed into the code box, which refuses anything but
// two digits.
bool IsCodeEntry(std::string_view entry);

// The code of a line shaped as a listing line, blanks in front allowed: a
// step number of `fewestDigits` to four digits, blanks, two digits, then
// nothing or a blank. Another program's listing may number its steps with
// fewer digits than three.
std::optional<std::string_view> ListingLineCode(std::string_view line,
                                                std::size_t fewestDigits = 1);

// The most a listing holds, as a listing file: what Open takes, less room
// for the byte-order mark a first line may need. So whatever the listing
// took in, Save writes a file that Open takes again.
inline constexpr std::size_t MaxListingBytes = MaxOpenBytes - 3;

// What a file does to the listing: a listing file that starts one step after
// the listing's last step continues it, any other replaces it; a file that is
// not a listing file is always appended. Nothing is to change when the file's
// first line carries no step number (a comment, a text line), or the
// listing's last line carries none.
enum class Continuation { Append, Replace, NoFirstStep, NoLastStep };
Continuation CheckContinuation(const listing::Listing& program, std::string_view fileBytes,
                               bool listingFile);

// Takes a file's entries into the listing as CheckContinuation decided: for
// Replace the listing is emptied first; when there is no step number to go
// by, nothing happens. Comments are skipped, code entries are typed through
// addStep, any other entry becomes a new last line unchanged. Codes that
// addStep refuses are left out and reported, and so is whatever would make
// the listing larger than MaxListingBytes. Does not set Modified itself
// (addStep does, for each code it takes).
// The report names the first `named` lines left out, and counts them all.
// With `textLinesToo`, lines taken whole that are no step are reported as
// well (NotAStep), for a code file to be written from the listing.
OpenReport LoadFile(listing::Listing& program, std::string_view fileBytes, Continuation how,
                    std::size_t named = LeftOutKept, bool textLinesToo = false);

// The lines a code file written from `lines` leaves out, each with its place
// in the listing (from 1).
OpenReport LinesNoCodeFileHolds(const std::vector<std::string>& lines,
                                std::size_t named = LeftOutKept);

// Text pasted into the listing before line `at` (at the end when `at` is
// the number of lines), read entry by entry as Open reads a file: comments
// and blank lines are skipped; a two-character code, or the code of a line
// that looks like a listing line (a step number, blanks, two digits, then
// nothing or a blank), becomes a step formatted in place; any other line is
// taken whole. Unless the text comes from a listing (a line of it is a
// step's line), a line made of names (NamesRead::madeOfNames) is read as
// names (core/listing/names.h): each code becomes a step, formatted in
// place, and when any name is refused, nothing is taken (refusedNames). The
// pasted lines take the numbers from the step they go before (or, at the
// end, from the first step, as typed steps do), and the lines after them
// move down as many places and numbers. What would pass step 999 or the last position, or
// make the listing larger than MaxListingBytes, is left out and reported.
// The text is as the listing keeps it (text::ListingText).
OpenReport PasteText(listing::Listing& program, int at, std::string_view text);

// Lines copied from a listing (WriteListing's bytes), pasted before line
// `at`: each comes back as it was, byte for byte, but for the number of a
// step's line, which follows from where it lands as a pasted step's does.
// A line no listing holds, which another program may offer all the same
// (blank, a comment, two characters), is read as Open reads it, so that the
// listing holds nothing that Save and Open would not give back. Within the
// same limits as PasteText.
OpenReport PasteListing(listing::Listing& program, int at, std::string_view bytes);

} // namespace files
