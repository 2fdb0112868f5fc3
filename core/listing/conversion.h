#pragma once
// The command line's conversions, by the window's own rules: a file opened
// into an empty listing as Open opens it, then written as Save writes it,
// or as names. The command line only reads the file and delivers the bytes.

#include "core/keycodes/mnemo.h"
#include "core/listing/report.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

enum class Conversion {
    ToListing, // a listing file
    ToCodes,   // a code file, which holds the steps only
    FromNames, // names text to a listing file, or a code file
    ToNames,   // a listing's names
    Check,     // only what Open, or a code file, would leave out
};

struct Converted {
    std::vector<std::string> lines; // the listing the file opened to
    std::string bytes;              // what is to be written
    OpenReport report;              // what was left out, or the names refused
    OpenReport notCarried;          // ToNames: the lines names do not carry
    bool passes999 = false;         // the first step asked for numbers a step past 999
};

struct ConversionJob {
    Conversion kind = Conversion::ToListing;
    std::optional<std::string> firstStep; // three digits, as the First-step panel takes them
    bool codeFile = false;                // FromNames: written as a code file
};

// Converts `text`, a file as the listing reads it (FileText), under the key
// names of `Mnemo`. A code file is typed from the first step; a listing
// file keeps its numbers, and is renumbered from the first step as the
// First-step panel would. Reports name the first `listed` lines.
Converted Convert(const ConversionJob& job, std::string_view text,
                  const keycodes::MnemoTable& Mnemo, std::size_t listed);

} // namespace files
