// The step formatter over any sequence of codes and any mnemonic table. The
// input is read as a small program:
//   byte 0: how many mnemonics are renamed (byte % 16); each renaming is one
//           byte for the slot (% 126) and three bytes of text, any bytes
//   then, op by op:
//     below 200  the op % 100 typed as the code of the next step
//     200 - 239  a change like the Modify panel's: the next byte picks an
//                earlier position, the one after it gives the new code
//     240 - 249  the next byte b skips (b + 1) * 8 positions, as whole text
//                lines in the listing do, so short inputs reach the end of
//                the formatter's memory too
//     250 - 255  FormatStep asked for the next two bytes, whatever they
//                are, near the last step or the end of the memory (the
//                byte after the op picks where) and below the first step
// Typing stops at the formatter's capacity.

#include "fuzzinput.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz::Check;
using fuzz::Input;

// What the formatter may answer for `code`: the code itself or its mnemonic.
void CheckShown(const keycodes::KeyModel& keys, std::string_view code, std::string_view shown) {
    Check(shown == code || shown == keys.mnemonicOf(code), "a step shows its code or its mnemonic");
}

void Enter(keycodes::KeyModel& keys, const std::string& code, int n) {
    const std::string& shown = keys.enterStep(code, n);
    Check(shown == keycodes::Pad3(code) || shown == keys.mnemonicOf(code),
          "a step shows its code, padded, or its mnemonic");
    Check(&shown == &keys.StepText[n], "entering a step returns what it remembers");
    Check(keys.StepText[n].size() == keycodes::TextWidth, "a shown step is three characters");
    Check(keys.StepCode[n] == code, "a step remembers its code");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Target = "format_fuzz";
    Input input(data, size);

    keycodes::KeyModel* const keys = &fuzz::FreshKeys(fuzz::DefaultTable());
    for (unsigned renamings = input.byte() % 16; renamings > 0 && !input.empty(); --renamings) {
        const unsigned slot = input.byte() % keycodes::MnemoSlots;
        keys->Mnemo[slot] = keycodes::Pad3(input.bytes(keycodes::TextWidth));
    }

    int n = 0;
    static std::vector<bool> typed;
    typed.assign(keycodes::StepCapacity, false);
    while (!input.empty()) {
        const unsigned op = input.byte();
        if (op < 200) {
            if (n == keycodes::StepCapacity)
                break;
            Enter(*keys, fuzz::Code(op), n);
            typed[n++] = true;
        } else if (op < 240) {
            const unsigned where = input.byte();
            const unsigned code = input.byte();
            if (n > 0) {
                const int at = static_cast<int>(where * 8u + code) % n;
                Enter(*keys, fuzz::Code(code), at);
                typed[at] = true;
            }
        } else if (op < 250) {
            n = std::min(n + (static_cast<int>(input.byte()) + 1) * 8, keycodes::StepCapacity);
        } else {
            const unsigned where = input.byte();
            const std::string raw(input.bytes(keycodes::CodeWidth));
            const int around = (where & 1) != 0 ? n : keycodes::StepCapacity;
            CheckShown(*keys, raw, keys->FormatStep(raw, around + static_cast<int>(where) - 128));
            CheckShown(*keys, raw, keys->FormatStep(raw, -static_cast<int>(where)));
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!typed[i])
            continue;
        Check(keys->StepText[i].size() == keycodes::TextWidth, "every shown step is three wide");
        Check(keycodes::IsCode(keys->StepCode[i]), "every entered step holds a two-digit code");
    }
    return 0;
}
