// Any bytes as the settings file: the mnemonic table must come out with
// texts the listing can show, agree with what the profile reader finds in
// the same file, and not depend on how its lines end (CR LF, LF or CR) nor
// on a UTF-8 byte-order mark in front of its text.

#include "core/settings/settings.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "settings_fuzz: broken: %s\n", what);
        std::abort();
    }
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::string SlotKey(int slot) {
    return (slot < 10 ? "V0" : "V") + std::to_string(slot);
}

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The same text with every line ending in LF alone.
std::string WithLfEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out.push_back(text[i]);
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            out.push_back('\n');
        }
    }
    return out;
}

// The same text with every line ending in CR alone.
std::string WithCrEnds(std::string_view text) {
    std::string out = WithLfEnds(text);
    for (char& ch : out)
        if (ch == '\n')
            ch = '\r';
    return out;
}

// The table the settings text gives, from the built-in one.
keycodes::MnemoTable TableOf(const keycodes::MnemoTable& defaults, std::string_view text) {
    keycodes::MnemoTable table = defaults;
    files::ApplySettings(table, text);
    return table;
}

// The first slot two tables differ in, said, and a stop.
void CheckSameTable(const keycodes::MnemoTable& wanted, const keycodes::MnemoTable& got,
                    const char* what) {
    for (int slot = 0; slot < keycodes::MnemoSlots; ++slot) {
        if (wanted[slot] == got[slot])
            continue;
        std::fprintf(stderr, "settings_fuzz: slot %d: wanted \"%s\", got \"%s\"\n", slot,
                     wanted[slot].c_str(), got[slot].c_str());
        Check(false, what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    keycodes::MnemoTable defaults{};
    keycodes::InitMnemo(defaults);
    keycodes::MnemoTable table = defaults;
    files::ApplySettings(table, bytes);

    for (int slot = 0; slot < keycodes::MnemoSlots; ++slot) {
        const std::string& text = table[slot];
        if (slot >= keycodes::DefaultSlots && text.empty())
            continue;
        Check(text.size() == keycodes::TextWidth, "a slot with a text holds three bytes");
        Check(text.find('\0') == std::string::npos, "no slot holds a NUL byte");
    }

    const std::string text = files::DecodeSettings(bytes);
    Check(files::DecodeSettings(text) == text, "decoded text is UTF-8 and decodes to itself");

    // The text read, whatever its line ends, and with its byte-order mark.
    CheckSameTable(table, TableOf(defaults, text), "the text decoded gives the same table");
    CheckSameTable(table, TableOf(defaults, WithLfEnds(text)), "LF ends give the same table");
    CheckSameTable(table, TableOf(defaults, WithCrEnds(text)), "CR ends give the same table");
    if (!text.starts_with("\xEF\xBB\xBF"))
        CheckSameTable(table, TableOf(defaults, "\xEF\xBB\xBF" + text),
                       "a byte-order mark in front gives the same table");
    if (IsAscii(bytes))
        Check(text == bytes, "ASCII bytes decode unchanged");

    // The table against the profile reader, for a few slots and one the
    // file picks.
    const auto notation = files::ProfileString(text, "Language", "Notation");
    const bool rpn = notation && EqualIgnoringCase(UpToNul(*notation), "RPN");
    const int picked = static_cast<int>(size % keycodes::MnemoSlots);
    for (const int slot : {0, 5, 24, 67, 99, 116, 117, 125, picked}) {
        bool renamed = false;
        for (const files::SlotText& name : files::RpnMnemonics) {
            if (rpn && name.slot == slot) {
                Check(table[slot] == name.text, "RPN notation renames its keys");
                renamed = true;
            }
        }
        if (renamed)
            continue;
        const std::string value =
            files::ProfileString(text, "Language", SlotKey(slot)).value_or("");
        const std::string_view shown = UpToNul(value);
        if (shown.empty()) {
            Check(table[slot] == defaults[slot], "a missing or empty value leaves the slot");
        } else if (IsAscii(shown)) {
            Check(table[slot] == keycodes::Pad3(shown), "an ASCII value gives its first three");
        }
    }

    // A section and a key the file itself names: the last "[...]" header's
    // name and the key of the last "key=value" line.
    std::string_view section = "Language";
    std::string_view key = "V05";
    if (const auto open = text.rfind('['); open != std::string::npos) {
        const auto close = text.find(']', open);
        if (close != std::string::npos)
            section = Trim(std::string_view(text).substr(open + 1, close - open - 1));
    }
    if (const auto equals = text.rfind('='); equals != std::string::npos) {
        const auto lineStart = text.find_last_of("\r\n", equals);
        const auto from = lineStart == std::string::npos ? 0 : lineStart + 1;
        key = Trim(std::string_view(text).substr(from, equals - from));
    }
    const auto found = files::ProfileString(text, section, key);
    if (found)
        Check(found->find_first_of("\r\n") == std::string::npos, "a value ends at its line end");
    Check(files::ProfileString(WithLfEnds(text), section, key) == found,
          "CR LF, CR and LF end lines alike");
    return 0;
}
