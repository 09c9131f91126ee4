// The input a script makes, given to the window system as a person's input
// would be: events of the back end's kind into the system queue.
#pragma once

#include "script_keys.h"

#include "types.h"

// The mouse, in screen pixels.
void InputMoveTo(POINT at);
void InputButton(POINT at, bool right, bool down);
void InputClick(POINT at, bool right);
void InputDoubleClick(POINT at, bool right);

// Keys: one key up or down, a chord (modifiers held around the key), and
// the keys that type a character (a character no key makes comes alone).
void InputKey(int vk, bool down);
void InputModifiers(bool shift, bool ctrl, bool down);
void InputChord(const KeyChord& chord);
// Presses and releases one key `times` times.
void InputPress(int vk, int times);
void InputCharacter(unsigned char ch);
void InputText(const std::string& text);

// Two presses of a button in separate steps are never one double click: a
// press may start a new click only when the double-click time has passed
// since the last one. On the virtual clock that time is let pass at once
// (true); on the host clock the caller waits while this answers false.
void InputUseVirtualClock(bool isVirtual);
bool InputReadyForClick();
