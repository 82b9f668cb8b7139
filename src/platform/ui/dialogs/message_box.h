#pragma once

#include "platform/base/text.h"
#include "platform/ui/dialogs/dialog_ids.h"

class CWnd;

// The style of a message box: one set of buttons, or-ed with an icon. The first button is the default one.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONINFORMATION = 0x40;

// Shows plain text until the user answers: IDOK, IDCANCEL, IDRETRY, IDYES or IDNO. A null owner stands for the
// dialog in front, or else the main window.
int MessageBox(CWnd* owner, CStringView text, CStringView caption, unsigned style = MB_OK);
