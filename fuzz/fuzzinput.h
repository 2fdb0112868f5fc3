#pragma once
// What the fuzzers share: their input read a little at a time, the checks
// that stop at the first broken rule (saying where two texts first differ,
// so that the input is kept and the fault is plain), and a listing built
// the way a user builds one, by the operations the window calls.

#include "core/keycodes/keymodel.h"
#include "core/listing/listing.h"
#include "core/listing/listingfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The name the messages start with, set once by each target.
inline const char* Target = "fuzz";

[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "%s: broken: %s\n", Target, what);
    std::abort();
}

inline void Check(bool holds, const char* what) {
    if (!holds)
        Broken(what);
}

// Bytes as a message shows them: printable ASCII as it is, the rest as \xHH.
inline std::string Printable(std::string_view bytes) {
    std::string shown;
    for (const char ch : bytes.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            shown.push_back(ch);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return bytes.size() > 200 ? shown + "..." : shown;
}

// The same lines, or a stop at the first that differs, both shown.
inline void CheckSameLines(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& got, const char* what) {
    const std::size_t common = std::min(wanted.size(), got.size());
    for (std::size_t line = 0; line <= common; ++line) {
        if (line == common && wanted.size() == got.size())
            return;
        if (line < common && wanted[line] == got[line])
            continue;
        std::fprintf(stderr, "%s: line %zu of %zu (got %zu): wanted \"%s\", got \"%s\"\n", Target,
                     line + 1, wanted.size(), got.size(),
                     line < wanted.size() ? Printable(wanted[line]).c_str() : "(none)",
                     line < got.size() ? Printable(got[line]).c_str() : "(none)");
        Broken(what);
    }
}

// The same text, or a stop at its first line that differs.
inline void CheckSameText(std::string_view wanted, std::string_view got, const char* what) {
    if (wanted == got)
        return;
    const auto split = [](std::string_view text) {
        std::vector<std::string> lines;
        while (!text.empty()) {
            const auto end = text.find('\n');
            lines.emplace_back(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
        return lines;
    };
    CheckSameLines(split(wanted), split(got), what);
    Broken(what); // the same lines, other line ends
}

class Input {
public:
    explicit Input(std::string_view bytes)
        : rest(bytes) {}
    Input(const std::uint8_t* data, std::size_t size)
        : rest(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return rest.empty(); }
    unsigned byte() {
        if (rest.empty())
            return 0;
        const auto value = static_cast<unsigned char>(rest.front());
        rest.remove_prefix(1);
        return value;
    }
    // The next `count` bytes, or as many as are left.
    std::string_view bytes(std::size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return taken;
    }
    // A short piece of text: its length first, then its bytes.
    std::string_view text() { return bytes(byte() % 48); }
    std::string_view remaining() const { return rest; }

private:
    std::string_view rest;
};

inline std::string Code(unsigned value) {
    return keycodes::CodeText(static_cast<int>(value % 100));
}

// The built-in table, made once.
inline const keycodes::MnemoTable& DefaultTable() {
    static const keycodes::MnemoTable table = [] {
        keycodes::MnemoTable made{};
        keycodes::InitMnemo(made);
        return made;
    }();
    return table;
}

// A table of key names as the settings file can make it: any slot renamed
// to any three bytes but NUL, CR and LF (which a settings line cannot hold),
// or the RPN names; the built-in table otherwise.
inline void ReadTable(Input& input, keycodes::MnemoTable& Mnemo) {
    Mnemo = DefaultTable();
    for (unsigned renamed = input.byte() % 8; renamed > 0 && !input.empty(); --renamed) {
        const unsigned slot = input.byte() % keycodes::MnemoSlots;
        std::string name(input.bytes(input.byte() % 4));
        for (char& ch : name)
            if (ch == '\0' || ch == '\r' || ch == '\n')
                ch = '?';
        if (!name.empty())
            Mnemo[slot] = keycodes::Pad3(name);
    }
}

// One key model for every input, set back to a table before each.
inline keycodes::KeyModel& FreshKeys(const keycodes::MnemoTable& Mnemo) {
    static keycodes::KeyModel keys;
    keys.Mnemo = Mnemo;
    keys.StepCode.clear();
    keys.StepText.clear();
    return keys;
}

// Builds a listing as a user does, from the operations the input names,
// each one byte, then what it needs:
//   0-127    types the code the byte gives (its value modulo 100)
//   128-143  Insert before a line; 144-159 Modify a line to a code;
//   160-175  Delete a line; 176-183 a new first step (two bytes);
//   184-199  pastes a short text before a line; 200-215 opens a short file,
//            as a listing file or not; 216-231 cuts lines and pastes them
//            elsewhere, as the clipboard does; 232-239 CLR;
//   240-254  types the code of the next byte
//   255      with 255 again, many lines of text at once, as Open takes a
//            file of them: a long listing, only when the input asks for
//            one, and no longer
//            than it takes to pass the last position (steps past 999 come
//            of a first step near it, which costs less)
// Lines are picked by the byte after the op, among those there are.
inline void Build(Input& input, listing::Listing& program, int operations = 24) {
    const auto line = [&] {
        return program.count() == 0 ? 0 : int(input.byte()) % program.count();
    };
    const auto place = [&] { return int(input.byte()) % (program.count() + 1); };
    for (; operations > 0 && !input.empty(); --operations) {
        // A listing past the last position is long: a few more operations
        // test it, and keep the input cheap.
        if (program.count() >= keycodes::StepCapacity)
            operations = std::min(operations, 4);
        const unsigned op = input.byte();
        if (op < 128) {
            program.addStep(Code(op));
        } else if (op < 144) {
            program.insertBefore(line());
        } else if (op < 160) {
            const int at = line();
            const std::string code = Code(input.byte());
            if (at < program.count())
                program.modify(at, code, listing::NumberField(program.lines[std::size_t(at)]));
        } else if (op < 176) {
            program.remove(line());
        } else if (op < 184) {
            const unsigned high = input.byte();
            program.renumber(listing::NumberText((high * 256 + input.byte()) % 1000));
        } else if (op < 200) {
            const int at = place();
            files::PasteText(program, at, input.text());
        } else if (op < 216) {
            const bool listingFile = input.byte() & 1;
            const std::string_view file = input.text();
            files::LoadFile(program, file, files::CheckContinuation(program, file, listingFile));
        } else if (op < 232) {
            if (program.count() == 0)
                continue;
            const int first = line();
            const int last = std::min(program.count() - 1, first + int(input.byte() % 8));
            const std::string copied =
                files::WriteListing(program.copyLines(first, last - first + 1), false);
            program.removeRange(first, last);
            files::PasteListing(program, place(), copied);
        } else if (op < 240) {
            program.clear();
        } else if (op < 255) {
            program.addStep(Code(input.byte()));
        } else if (input.byte() == 255 && program.count() < keycodes::StepCapacity) {
            // Lines of text: a step after them lands past the last position.
            program.lines.insert(program.lines.end(), input.byte() * 8, "notes");
        }
    }
}

} // namespace fuzz
