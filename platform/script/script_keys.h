// Keys as a script names them ("ctrl+s", "shift+insert", "f1", "return")
// and the keys a person presses to type a character on a US keyboard.
#pragma once

#include <string>
#include <vector>

// One key pressed with the modifier keys held around it.
struct KeyChord {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    int vk = 0;  // the virtual key pressed last
};

// Reads "ctrl+shift+f1"-style names (case does not matter; a modifier
// alone, "alt", is a chord of its own). False, with `error` set, for an
// unknown name.
bool ParseKeyChord(const std::string& text, KeyChord* chord, std::string* error);

// The key (and shift) that types `ch`; false for a character no key of a US
// keyboard makes, which is then given to the program as a character alone.
bool KeyForCharacter(unsigned char ch, KeyChord* chord);
