#pragma once
// The listing: the program being edited, one text line per step. The lines
// are the master copy; step numbers and codes are read back out of them at
// fixed character positions.
//
// A line made by the editor has ten characters: "NNN CC TTT" (step number,
// code, shown text padded to three). Insert leaves an eight-character
// placeholder "NNN 00 0" until it is modified; lines read whole from a file
// stand as they were read.

#include "core/keycodes/keymodel.h"
#include "core/keycodes/text.h"

#include <string>
#include <string_view>
#include <vector>

namespace listing {

inline constexpr long MaxStepNumber = 999; // the number column has three digits
inline constexpr std::size_t NumberWidth = 3;
inline constexpr std::size_t CodeColumn = 4;  // 0-based: characters 5 and 6
inline constexpr std::size_t ShownColumn = 7; // 0-based: characters 8 to 10
inline constexpr std::string_view PlaceholderTail = " 00 0";
// The longest line shown or printed whole, far wider than the listing: a
// line read from a foreign file may be megabytes long, and is shown cut.
inline constexpr std::size_t LongestShownLine = 200;
// The start of a line that is shown or printed, at most LongestShownLine
// bytes, not cutting a character of a UTF-8 line in two.
std::string_view ShownStart(std::string_view line);

// Three-digit number text: "007", "042", "999".
std::string NumberText(long value);
// Puts zeros in front of a text of one or two characters.
std::string ZeroFill(std::string_view text);
// The leading decimal digits of a text as a whole number, or 0 if none.
long LeadingNumber(std::string_view text);
// Characters 1 to 3 of a line read as a whole number.
long StepNumberOf(std::string_view line);
// A step's line: a three-digit step number, a blank, the two-digit code
// (characters 5 and 6), then nothing more or a blank. The eight-character
// placeholder of an insertion is one; a line taken whole from a file is one
// only if it reads so. Only a step's line has a step number, which Insert,
// Delete, a paste and a new first step rewrite: any other line (a comment,
// another program's text) keeps its characters as they are.
bool IsStepLine(std::string_view line);
// Characters 1 to 3 of a line.
std::string_view NumberField(std::string_view line);
// Characters 5 and 6 of a line (fewer when the line is shorter).
std::string_view CodeField(std::string_view line);
// Characters 8 to 10 of a line, what it shows for its step (fewer when the
// line is shorter).
std::string_view ShownField(std::string_view line);
// "NNN CC TTT".
std::string MakeLine(std::string_view number, std::string_view code, std::string_view text);

// What an edit did, so that the window can answer the user.
enum class Outcome {
    Incomplete, // the entry is not yet full length: nothing happens
    NoSuchLine, // the edit names a line the listing does not have
    Refused,    // a full-length entry that is not all digits: the field is emptied
    OutOfRange, // the edit would pass step 999 or the formatter's capacity: refused with a beep
    Unchanged,  // a new first step equal to the current one: nothing to do
    Done,
};

// Told of every change to the lines, in the order a view needs: rows are
// inserted or removed first, then the rows whose text changed are named.
class ListingObserver {
public:
    virtual void aboutToInsert(int first, int last) = 0;
    virtual void inserted() = 0;
    virtual void aboutToRemove(int first, int last) = 0;
    virtual void removed() = 0;
    virtual void changed(int first, int last) = 0;
    virtual void aboutToReset() = 0;
    virtual void reset() = 0;

protected:
    ~ListingObserver() = default;
};

class Listing {
public:
    explicit Listing(keycodes::KeyModel& keys)
        : keys(keys) {}

    // Changes made through the operations below are told to it; changes made
    // straight to `lines` are not.
    ListingObserver* observer = nullptr;

    std::vector<std::string> lines;
    std::string FirstStep = "000";
    bool Modified = false; // changes not yet saved

    int count() const { return static_cast<int>(lines.size()); }
    // The mnemonic table and the per-step memory the steps are formatted by.
    const keycodes::KeyModel& keyModel() const { return keys; }
    long firstStepValue() const { return LeadingNumber(FirstStep); }

    // A code typed into the entry box becomes the new last step. addable()
    // tells beforehand what addStep() would answer.
    Outcome addable(std::string_view entry) const;
    Outcome addStep(std::string_view entry);
    // Removes every line; FirstStep and Modified stay.
    void clear();
    // Puts a placeholder before line s, taking its number; the lines after
    // it move down one place and one number.
    Outcome insertable(int s) const;
    Outcome insertBefore(int s);
    // Replaces the code of line i; `number` is the step number captured when
    // the change began (blanks around it are dropped, zeros put in front).
    Outcome modify(int i, std::string_view entry, std::string_view number);
    // Removes line s; the lines after it move up one number.
    Outcome remove(int s);
    // Removes lines first to last; the lines after them move up as many
    // numbers, never below 000.
    Outcome removeRange(int first, int last);
    // A new first step: every step is numbered again from it, by its place.
    Outcome renumber(std::string_view entry);

    // What taking many lines in at once builds on (pasting): a step for
    // `code` formatted at position `at` from the lines above it and numbered
    // `number`, or a line taken whole, put before the line at `at`; then the
    // numbers of the lines from `from` on grow by `by`. The caller keeps
    // within the limits.
    void insertStep(int at, std::string_view code, long number);
    void insertWhole(int at, std::string line);
    void shiftNumbers(int from, long by);

    // Lines as they stand, to record an edit; and putting `count` lines from
    // `first` back as recorded, for undo and redo.
    std::vector<std::string> copyLines(int first, int count) const;
    void replaceLines(int first, int count, std::vector<std::string> with);

private:
    void changedFrom(int row);
    void recallAbove(int n);

    keycodes::KeyModel& keys;
};

} // namespace listing
