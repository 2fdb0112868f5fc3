#pragma once
// What taking text into the listing did, and what it left out: for the
// window's messages and the command line's, which say it in words.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace files {

// Why a line, or a name, was left out.
enum class LeftOutReason {
    NotACode,    // two characters that are not two digits
    PastStep999, // its step number would pass 999
    ListingFull, // no step can be formatted past the last position
    TooLarge,    // the listing would no longer fit a file Open takes
    NotAStep,    // a code file holds steps only
    Otherwise,   // written as names, it would come back otherwise
};

struct LeftOut {
    std::size_t line;   // in the text, from 1
    std::size_t column; // from 1, for a name of a names text; 0 for a whole line
    std::string text;   // as a message quotes it (text::Quoted)
    LeftOutReason reason;
};

// A token of a names text that names no key, or names several.
struct RefusedName {
    std::size_t line;
    std::size_t column;
    std::string token;      // as a message quotes it (text::Quoted)
    std::vector<int> codes; // the codes that share the name; empty when none has it
};

// How many left-out lines a window's message names; it counts them all.
inline constexpr std::size_t LeftOutKept = 5;
// How many the command line lists, and how many refused names any reading
// keeps: a few dozen, then how many more.
inline constexpr std::size_t ListedAtMost = 40;

// What opening a file (or a paste) did, so that the window can act on it and
// tell the user.
struct OpenReport {
    bool replaced = false; // the listing was emptied before the entries were read
    bool stopped = false;  // the continuation check found no step number: nothing changed
    int added = 0;         // lines the listing gained
    int codes = 0;         // code entries, each typed through the entry box
    std::size_t leftOutCount = 0;
    std::size_t leftOutNames = 0; // of them, names of a names text
    std::vector<LeftOut> leftOut; // the first of them, as many as asked
    // Names that are no key's, or several keys': nothing was taken.
    std::vector<RefusedName> refusedNames; // the first ListedAtMost
    std::size_t refusedCount = 0;

    // Counts one more left out, and keeps it when fewer than `listed` are.
    void leaveOut(LeftOut line, std::size_t listed) {
        ++leftOutCount;
        leftOutNames += line.column > 0 ? 1 : 0;
        if (leftOut.size() < listed)
            leftOut.push_back(std::move(line));
    }
};

} // namespace files
