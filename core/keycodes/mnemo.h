#pragma once
// The key mnemonic table: the three-character text that the listing shows for
// each key code, plus the extended instructions that have no two-digit code.

#include <array>
#include <string>
#include <string_view>

namespace keycodes {

inline constexpr int MnemoSlots = 126;   // slots 0 to 125
inline constexpr int DefaultSlots = 117; // slots 0 to 116 have a built-in text
inline constexpr std::size_t TextWidth = 3;
inline constexpr std::size_t CodeWidth = 2;

// A slot that was never written holds the empty string, which equals no
// three-character text.
using MnemoTable = std::array<std::string, MnemoSlots>;

// Pads on the right with blanks, or cuts, to exactly three characters.
std::string Pad3(std::string_view text);

// Writes the built-in texts into slots 0 to 116; slots 117 to 125 are left alone.
void InitMnemo(MnemoTable& Mnemo);

// The built-in text of a slot below DefaultSlots, without padding.
std::string_view DefaultMnemonic(int slot);

} // namespace keycodes
