// What a dialog's DoDataExchange calls, to tie its members to its controls.
#pragma once

#include "platform/base/text.h"

class CWnd;

struct CDataExchange {
    enum class Direction {
        Bind, // only DDX_Control acts; runs once, before OnInitDialog
        ToControls,
        FromControls,
    };

    CWnd& dialog;
    Direction direction;
};

void DDX_Control(CDataExchange& dx, int id, CWnd& control);
void DDX_Text(CDataExchange& dx, int id, CString& text);
void DDX_Check(CDataExchange& dx, int id, bool& checked);
