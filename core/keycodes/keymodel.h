#pragma once
// The key-code model: the mnemonic table, the per-position memory of what
// each step of the listing holds and shows, and the step formatter that tells
// operand steps from instructions.

#include "mnemo.h"

#include <array>
#include <vector>

#include <string>
#include <string_view>

namespace keycodes {

// Largest listing whose steps can be formatted: positions 0 to 2004.
inline constexpr int StepCapacity = 2005;
// How many lines above a step FormatStep looks at.
inline constexpr int FormatDepth = 4;

// True for exactly two decimal digits.
bool IsCode(std::string_view text);
// The two digits of a code from 0 to 99: 5 gives "05".
std::string CodeText(int code);

class KeyModel {
public:
    MnemoTable Mnemo{};
    // Indexed by listing position, StepCapacity slots at most, made as steps
    // are formatted further down the listing (a short program never pays for
    // the slots it does not reach). An empty slot, or one not made yet, was
    // never written: it equals no text, does not read as a number and is not
    // a low code.
    std::vector<std::string> StepCode;
    std::vector<std::string> StepText;

    // The text to show for the step holding `code` (two digits) at listing
    // position n: the code itself when the step is the operand of an
    // instruction above it, else the code's mnemonic (three characters).
    // Reads the up to four positions above n; writes nothing.
    std::string FormatStep(std::string_view code, int n) const;

    // Formats `code` at position n and remembers both; returns the shown
    // text padded to three characters. n must be below StepCapacity.
    const std::string& enterStep(std::string_view code, int n);

    // What the line at position n holds and shows now (an empty text: it
    // shows nothing there).
    void remember(int n, std::string_view code, std::string_view shown);

    // The padded mnemonic of a two-digit code.
    const std::string& mnemonicOf(std::string_view code) const;

private:
    void reach(int n); // the slots of position n are made
};

} // namespace keycodes
