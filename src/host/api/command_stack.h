#pragma once

#include "host/api/runtime.h"

#include <functional>

// The host keeps these with each command; it runs all commands alike.
enum YkCommandFlags : int { kYkCmdTransparent = 0x1, kYkCmdRedraw = 0x4, kYkCmdInterruptible = 0x10000 };

struct YkEdCommand {
    CString group;
    CString globalName; // the same in every language
    CString localName;
    int flags = 0;
    std::function<void()> body;
};

// The commands that modules add to the host. Names ignore letter case.
class YkEdCommandStack : public YkRxObject {
public:
    // False when one of its names is empty or taken.
    bool addCommand(YkEdCommand command);
    void removeGroup(std::u16string_view group);

    // By either name; null when there is none.
    const YkEdCommand* lookupCommand(std::u16string_view name) const;

    // In order of registration.
    const std::vector<YkEdCommand>& commands() const { return m_commands; }

private:
    std::vector<YkEdCommand> m_commands;
};

YkEdCommandStack* ykedCommandStack();
