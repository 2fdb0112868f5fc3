#pragma once

#include "keycodes/mnemo.h"

// Builds the mnemonic table: the built-in texts, then whatever the settings
// file next to the program replaces. A missing, unreadable or strange file
// leaves the built-in texts; nothing here ever stops start-up.
void LireIni(keycodes::MnemoTable& Mnemo);
