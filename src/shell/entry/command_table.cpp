/*
 * Adds the module's commands to the host's command stack under one group name, and takes them out
 * again by that name. The two palette commands have both their names in string resources. The
 * others come from a table whose rows give a local name and a function, from which the global name
 * is built at registration.
 */
#include "shell/entry/command_table.h"

#include "commands/option_commands.h"
#include "host/api/command_stack.h"
#include "manager/entries.h"
#include "platform/base/resources.h"
#include "res/strings/module.h"

#include <array>

namespace {

constexpr int kUsualFlags = kYkCmdTransparent | kYkCmdRedraw;

// A row with just a name and a function gets kUsualFlags and the prefix "_". So {u"dvAutoPan",
// CmdDvAutoPan} is registered under the global name _dvAutoPan and the local name dvAutoPan.
struct Row {
    CStringView localName;
    void (*body)();
    int flags = kUsualFlags;
    CStringView globalPrefix = u"_";
};

// For names that stay known, so that old scripts and menus do not stop at them.
void DoNothing() {}

// In order of registration, after the two palette commands.
constexpr auto kCommands = std::to_array<Row>({
    {u"dbnImportQry", DoNothing},
    {u"dvAutoPan", CmdDvAutoPan},
    {u"dvAutoZoom", CmdDvAutoZoom},
    {u"dvZoomFactor", CmdDvZoomFactor},
    {u"dvShowOnlyRecords", CmdDvShowOnlyRecords},
    {u"dvShowAllRecords", CmdDvShowAllRecords},
    {u"dvMarkRecords", CmdDvMarkRecords},
    {u"dvMarkColor", CmdDvMarkColor},
    {u"dvAccumulateObjects", CmdDvAccumulateObjects},
    {u"dvAccumulateRecords", CmdDvAccumulateRecords},
    {u"dbnSendAsNative", CmdDbnSendAsNative},
    {u"dbnAutoStoreQueries", CmdDbnAutoStoreQueries},
    {u"dvPrintSetup", DoNothing},
    {u"dvPageSetup", DoNothing},
    {u"dvSettings", CmdDvSettings},
});

} // namespace

void RegisterCommands(YkEdCommandStack& stack)
{
    const CString group = LoadString(IDS_COMMAND_GROUP);
    stack.addCommand({group, LoadString(IDS_SHOW_MANAGER_GLOBAL_NAME), LoadString(IDS_SHOW_MANAGER_LOCAL_NAME),
                      kUsualFlags, ShowDbNxsManager});
    stack.addCommand({group, LoadString(IDS_CLOSE_MANAGER_GLOBAL_NAME), LoadString(IDS_CLOSE_MANAGER_LOCAL_NAME),
                      kUsualFlags, CloseDbNxsManager});
    for (const Row& row : kCommands) {
        const CString localName(row.localName);
        stack.addCommand({group, CString(row.globalPrefix) + localName, localName, row.flags, row.body});
    }
}

void RemoveCommands(YkEdCommandStack& stack)
{
    // The group name is the only link to what was added, so this has to be the same string that
    // RegisterCommands loads.
    stack.removeGroup(LoadString(IDS_COMMAND_GROUP));
}
