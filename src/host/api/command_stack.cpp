/*
 * Keeps the commands of modules in order of registration and finds them by either name, without
 * regard to case.
 */
#include "host/api/command_stack.h"

#include "host/core/host_state.h"

bool YkEdCommandStack::addCommand(YkEdCommand command)
{
    // Both names are checked before anything is stored, so a refusal changes nothing. The two
    // names may equal each other.
    for (const CString& name : {command.globalName, command.localName}) {
        if (name.empty() || lookupCommand(name))
            return false;
    }
    m_commands.push_back(std::move(command));
    return true;
}

void YkEdCommandStack::removeGroup(std::u16string_view group)
{
    std::erase_if(m_commands, [&](const YkEdCommand& command) { return EqualsNoCase(command.group, group); });
}

const YkEdCommand* YkEdCommandStack::lookupCommand(std::u16string_view name) const
{
    const auto found = std::ranges::find_if(m_commands, [&](const YkEdCommand& command) {
        return EqualsNoCase(command.globalName, name) || EqualsNoCase(command.localName, name);
    });
    // Points into the vector: do not keep it across addCommand or removeGroup.
    return found == m_commands.end() ? nullptr : &*found;
}

YkEdCommandStack* ykedCommandStack()
{
    return TheHost().commands.get();
}
