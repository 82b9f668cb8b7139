// What a window learns about a key press or the mouse.
#pragma once

#include "platform/ui/geometry.h"

enum class Key {
    None,
    Character, // any key that stands for a character other than the blank
    Back,
    Tab,
    Return,
    Escape,
    Space,
    PageUp,
    PageDown,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    Insert,
    Delete,
    F1,
    F2,
    Other,
};

struct KeyEvent {
    Key key = Key::None;
    char16_t character = 0; // what the key types; with Ctrl or Alt, the capital letter on the key
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool IsCtrl(char16_t capital) const { return ctrl && !alt && character == capital; }
};

struct MouseEvent {
    CPoint point; // in the window's client area
    bool shift = false;
    bool ctrl = false;
    bool leftButtonDown = false;
};
