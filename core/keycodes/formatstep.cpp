// The operand rules. A step is decided by what the lines above it show
// (StepText) and hold (StepCode); the rules are tried in order and the first
// one that holds decides. Comparisons are with the current mnemonic table, so
// a settings file that renames a key renames it here too.

#include "keymodel.h"
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace keycodes {

namespace {

// Table slots of the keys the rules look for.
enum Slot : int {
    SBstar = 26,
    PGM = 36,
    IND = 40,
    STO = 42,
    RCL = 43,
    SUM = 44,
    EXC = 48,
    PRD = 49,
    GTO = 61,
    PGstar = 62,
    EXstar = 63,
    PDstar = 64,
    EQ = 67,
    OP = 69,
    SBR = 71,
    STstar = 72,
    RCstar = 73,
    SMstar = 74,
    LBL = 76,
    GE = 77,
    HIR = 82,
    GTstar = 83,
    OPstar = 84,
    IFF = 87,
    DSZ = 97,
    LIB = 103,
    STX = 107,
    RCX = 108,
    SMX = 109,
    PDX = 110,
    EXX = 111,
    CAS = 113,
    CAstar = 114,
    LPG = 115,
    LPstar = 116,
};

bool IsLow(std::string_view code) {
    return !code.empty() && code.front() == '0';
}

const std::string NeverWritten;

// A three-character text as one number, so that the rules compare texts in
// one instruction each: they compare a great many while a file opens. Texts
// of any other length get numbers that no three characters give, one for
// the lines' texts and another for the table's, so that they equal nothing.
std::uint32_t Key(const std::string& text, std::uint32_t otherwise) {
    if (text.size() != TextWidth)
        return otherwise;
    const auto byte = [&text](std::size_t i) { return std::uint32_t(std::uint8_t(text[i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16;
}
constexpr std::uint32_t NoLineText = 0xFFFFFFFF;
constexpr std::uint32_t NoTableText = 0xFFFFFFFE;

class Context {
public:
    Context(const KeyModel& model, std::string_view code, int n)
        : m(model)
        , code(code)
        , n(n) {
        for (int k = 1; k <= FormatDepth; ++k)
            shown[k] = Key(S(k), NoLineText);
    }

    // What the line k places above shows, and the code it holds.
    const std::string& S(int k) const { return at(m.StepText, n - k); }
    const std::string& C(int k) const { return at(m.StepCode, n - k); }

    bool S_is(int k, std::initializer_list<int> slots) const {
        const std::uint32_t s = shown[k];
        if (s == NoLineText)
            return false;
        for (const int slot : slots)
            if (s == Key(m.Mnemo[slot], NoTableText))
                return true;
        return false;
    }
    // Blanks anywhere do not count: "1 2" from a settings file is a number.
    bool S_isNumber(int k) const {
        const std::string& s = S(k);
        return std::any_of(s.begin(), s.end(), text::IsDigit) &&
               std::all_of(s.begin(), s.end(),
                           [](char ch) { return ch == ' ' || text::IsDigit(ch); });
    }
    bool C_is40(int k) const { return C(k) == "40"; }
    bool C_low(int k) const { return IsLow(C(k)); }
    bool codeLow() const { return IsLow(code); }
    bool codeIs40() const { return code == "40"; }

private:
    static const std::string& at(const std::vector<std::string>& slots, int i) {
        return i >= 0 && i < static_cast<int>(slots.size()) ? slots[i] : NeverWritten;
    }

    const KeyModel& m;
    std::string_view code;
    int n;
    std::uint32_t shown[FormatDepth + 1] = {}; // S(1) to S(4) as keys
};

enum class Shows { Code, Mnemonic };

struct Rule {
    int depth; // the farthest line above that the rule looks at
    bool (*holds)(const Context&);
    Shows result;
};

// clang-format off
constexpr Rule Rules[] = {
    /*  1 */ {4, [](const Context& c) { return c.S_is(4, {IFF, DSZ}) && c.C_is40(3) && c.C_low(1); }, Shows::Code},
    /*  2 */ {4, [](const Context& c) { return c.S_is(4, {LBL}) && c.S_is(3, {IFF, DSZ, CAS, CAstar}) && !c.codeLow(); }, Shows::Mnemonic},
    /*  3 */ {3, [](const Context& c) { return c.S_is(3, {IFF, DSZ}) && c.C_is40(2) && !c.codeLow(); }, Shows::Code},
    /*  4 */ {3, [](const Context& c) { return c.S_is(3, {IFF, DSZ, CAS, CAstar}) && !c.C_low(1) && !c.codeLow(); }, Shows::Mnemonic},
    /*  5 */ {3, [](const Context& c) { return c.S_is(3, {LBL, SBR, GTO}) && c.S_is(2, {GTO, SBR}) && !c.codeLow(); }, Shows::Mnemonic},
    /*  6 */ {3, [](const Context& c) { return c.S_is(3, {IFF, DSZ}) && c.C_low(1) && c.S_isNumber(2); }, Shows::Code},
    /*  7 */ {3, [](const Context& c) { return c.S_is(3, {CAS, CAstar}) && c.C_low(1); }, Shows::Code},
    /*  8 */ {3, [](const Context& c) { return !c.S_is(3, {LBL}) && c.S_is(2, {GE, EQ}) && !c.C_low(1); }, Shows::Mnemonic},
    /*  9 */ {3, [](const Context& c) { return !c.S_is(3, {LBL}) && c.S_is(2, {SBR}) && c.C_is40(1); }, Shows::Code},
    /* 10 */ {3, [](const Context& c) { return !c.S_is(3, {LBL}) && c.S_is(2, {SBR, GTO}) && !c.C_low(1); }, Shows::Mnemonic},
    /* 11 */ {2, [](const Context& c) { return c.S_is(2, {LBL}); }, Shows::Mnemonic},
    /* 12 */ {2, [](const Context& c) { return c.S_is(2, {GE, EQ, SBR, GTO, STX, RCX, SMX, PDX, EXX}) && c.C_low(1); }, Shows::Code},
    /* 13 */ {2, [](const Context& c) { return c.S_is(2, {IFF, DSZ, CAS, CAstar}) && c.codeLow(); }, Shows::Code},
    /* 14 */ {2, [](const Context& c) { return c.S_is(2, {IFF, SBR}) && c.S_is(1, {IND}); }, Shows::Code},
    /* 15 */ {2, [](const Context& c) { return c.S_is(2, {IFF, DSZ}) && !c.codeLow() && c.S_isNumber(1); }, Shows::Mnemonic},
    /* 16 */ {2, [](const Context& c) { return c.S_is(2, {CAS, CAstar}) && !c.codeLow(); }, Shows::Mnemonic},
    /* 17 */ {1, [](const Context& c) { return c.S_is(1, {PGM, LPG, LIB, STO, IND}); }, Shows::Code},
    /* 18 */ {1, [](const Context& c) { return c.S_is(1, {IFF, DSZ}) && c.codeIs40(); }, Shows::Mnemonic},
    /* 19 */ {1, [](const Context& c) { return c.S_is(1, {RCL, SUM, PRD, PGstar, LPstar, PDstar, STstar, RCstar, SMstar, EXC, EXstar, OP, OPstar, HIR}); }, Shows::Code},
    /* 20 */ {1, [](const Context& c) { return c.S_is(1, {GE, EQ, GTO, STX, RCX, SMX, PDX, EXX, SBR}) && c.codeLow(); }, Shows::Code},
    /* 21 */ {1, [](const Context& c) { return c.S_is(1, {GTstar, SBstar, IFF, DSZ, CAS, CAstar}); }, Shows::Code},
};
// clang-format on

Shows Decide(const Context& context, std::string_view code, int n) {
    if (n < 0)
        return Shows::Mnemonic;
    if (n == 0)
        return IsLow(code) ? Shows::Code : Shows::Mnemonic;
    for (const Rule& rule : Rules)
        if (n >= rule.depth && rule.holds(context))
            return rule.result;
    return Shows::Mnemonic;
}

} // namespace

bool IsCode(std::string_view text) {
    return text.size() == CodeWidth && text::AllDigits(text);
}

std::string CodeText(int code) {
    return {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
}

const std::string& KeyModel::mnemonicOf(std::string_view code) const {
    static const std::string unknown = Pad3("");
    if (!IsCode(code))
        return unknown;
    return Mnemo[(code[0] - '0') * 10 + (code[1] - '0')];
}

std::string KeyModel::FormatStep(std::string_view code, int n) const {
    const Context context(*this, code, n);
    if (Decide(context, code, n) == Shows::Code)
        return std::string(code);
    return mnemonicOf(code);
}

void KeyModel::reach(int n) {
    if (n >= static_cast<int>(StepCode.size())) {
        StepCode.resize(n + 1);
        StepText.resize(n + 1);
    }
}

// Written in place: a listing remembers the lines above each step it
// takes, and a text this short never needs memory of its own.
void KeyModel::remember(int n, std::string_view code, std::string_view shown) {
    reach(n);
    StepCode[n].assign(code);
    StepText[n].assign(shown.substr(0, TextWidth));
    if (!shown.empty())
        StepText[n].resize(TextWidth, ' ');
}

const std::string& KeyModel::enterStep(std::string_view code, int n) {
    reach(n);
    StepCode[n] = std::string(code);
    StepText[n] = Pad3(FormatStep(code, n));
    return StepText[n];
}

} // namespace keycodes
