/*
 * Holds the built-in mnemonic texts for slots 0 to 116 and fills a mnemonic table from them, each
 * made exactly three characters by Pad3. DefaultMnemonic gives a built-in text back unpadded.
 */
#include "mnemo.h"

namespace keycodes {

namespace {

// clang-format off
constexpr std::array<std::string_view, DefaultSlots> Defaults = {
    "0",   "1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",
    "E'",  "A",   "B",   "C",   "D",   "E",   "A'",  "B'",  "C'",  "D'",
    "PCT", "2nd", "INV", "LNX", "CE",  "CLR", "SB*", "27",  "LOG", "CP",
    "TAN", "LRN", "X/T", "X2",  "SQR", "1/X", "PGM", "P/R", "SIN", "COS",
    "IND", "41",  "STO", "RCL", "SUM", "YX",  "46",  "CMS", "EXC", "PRD",
    "IXI", "51",  "EE",  "(",   ")",   "/",   "56",  "ENG", "FIX", "INT",
    "DEG", "GTO", "PG*", "EX*", "PD*", "*",   "PAU", "EQ",  "NOP", "OP",
    "RAD", "SBR", "ST*", "RC*", "SM*", "-",   "LBL", "GE",  "STA", "AVR",
    "GRD", "RST", "HIR", "GT*", "OP*", "+",   "STF", "IFF", "DMS", "PI",
    "LST", "R/S", "RTN", ".",   "+/-", "=",   "WRI", "DSZ", "ADV", "PRT",
    "KEY", "SND", "RND", "LIB", "CUT", "FNC", "NOW", "STX", "RCX", "SMX",
    "PDX", "EXX", "MOD", "CAS", "CA*", "LPG", "LP*",
};
// clang-format on

} // namespace

// Cuts first, then pads: "2nd" stays as it is, "E'" gains one trailing blank, and a four-character
// text loses its last character.
std::string Pad3(std::string_view text) {
    std::string padded(text.substr(0, TextWidth));
    padded.resize(TextWidth, ' ');
    return padded;
}

void InitMnemo(MnemoTable& Mnemo) {
    for (int slot = 0; slot < DefaultSlots; ++slot)
        Mnemo[slot] = Pad3(Defaults[slot]);
}

std::string_view DefaultMnemonic(int slot) {
    // at() checks the slot, so a slot from 117 on, or a negative one, throws std::out_of_range
    // instead of reading past the table.
    return Defaults.at(slot);
}

} // namespace keycodes
