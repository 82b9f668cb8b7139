#include "module/command_table.h"

#include "commands/command_bodies.h"
#include "commands/data_view/data_view_commands.h"
#include "commands/menu_functions.h"
#include "commands/option_commands.h"
#include "host/api/command_stack.h"
#include "manager/entries.h"
#include "platform/base/resources.h"
#include "res/strings/module.h"

#include <array>

namespace {

constexpr int kUsualFlags = kYkCmdTransparent | kYkCmdRedraw;

struct Row {
    CStringView localName;
    void (*body)();
    int flags = kUsualFlags;
    CStringView globalPrefix = u"_";
};

// In order of registration, after the two palette commands. Three names stay known so that old scripts and menus do
// not stop at them; they share the empty body of a menu function.
constexpr auto kCommands = std::to_array<Row>({
    {u"dbnConfigure", CmdDbnConfigure},
    {u"dbnConnect", CmdDbnConnect},
    {u"dbnDisconnect", CmdDbnDisconnect},
    {u"dbnDefineLT", CmdDbnDefineLT},
    {u"dbnDefineLLT", CmdDbnDefineLLT},
    {u"dbnEditLT", CmdDbnEditLT},
    {u"dbnEditLLT", CmdDbnEditLLT},
    {u"dbnDeleteLT", CmdDbnDeleteLT},
    {u"dbnDeleteLLT", CmdDbnDeleteLLT},
    {u"dbnImportTS", CmdDbnImportTS},
    {u"dbnExportTS", CmdDbnExportTS},
    {u"dbnExecuteQry", CmdDbnExecuteQry},
    {u"dbnNewQryTable", CmdDbnNewQryTable},
    {u"dbnNewQryLT", CmdDbnNewQryLT},
    {u"dbnEditQry", CmdDbnEditQry},
    {u"dbnDeleteQry", CmdDbnDeleteQry},
    {u"dbnImportQS", CmdDbnImportQS},
    {u"dbnExportQS", CmdDbnExportQS},
    {u"dbnImportQry", mnuDetachTable},
    {u"dbnSelectLinks", CmdDbnSelectLinks},
    {u"dbnDeleteLinks", CmdDbnDeleteLinks},
    {u"dbnExportLinks", CmdDbnExportLinks},
    {u"dbnLinkManager", CmdDbnLinkManager},
    {u"dbnReloadLabels", CmdDbnReloadLabels},
    {u"dbnShowLabels", CmdDbnShowLabels},
    {u"dbnDeleteLabels", CmdDbnDeleteLabels},
    {u"dbnHideLabels", CmdDbnHideLabels},
    {u"dbnViewTable", CmdDbnViewTable},
    {u"dbnEditTable", CmdDbnEditTable},
    {u"dbnViewLinkedTable", CmdDbnViewLinkedTable},
    {u"dbnEditLinkedTable", CmdDbnEditLinkedTable},
    {u"dbnSync", CmdDbnSync},
    {u"dbnLinkConversion", CmdDbnLinkConversion},
    {u"dbnPropsLT", CmdDbnPropsLT},
    {u"dbnPropsLblT", CmdDbnPropsLblT},
    {u"dvViewLObjects", CmdDvViewLObjects},
    {u"dvViewLRecords", CmdDvViewLRecords},
    {u"dvAutoViewObjects", CmdDvAutoViewObjects},
    {u"dvAutoViewRecords", CmdDvAutoViewRecords},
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
    {u"dvClearMarks", CmdDvClearMarks},
    {u"dvLink", CmdDvLink, kUsualFlags | kYkCmdInterruptible},
    {u"dvLinkToObject", CmdDvLinkToObject},
    {u"dvLinkPlace", CmdDvLinkPlace},
    {u"dvPlace", CmdDvPlace},
    {u"dvPrintSetup", mnuDetachTable},
    {u"dvPageSetup", mnuDetachTable},
    {u"dvPrintPreview", CmdDvPrintPreview},
    {u"dvPrint", CmdDvPrint},
    {u"dvFind", CmdDvFind},
    {u"dvReplace", CmdDvReplace},
    {u"dvSort", CmdDvSort, kUsualFlags, u""},
    {u"dvSettings", CmdDvSettings},
    {u"dvFormat", CmdDvFormat},
    {u"dvSelectRows", CmdDvSelectRows},
    {u"dvSelectLT", CmdDvSelectLT},
    {u"dvSelectLLT", CmdDvSelectLLT},
    {u"dvSelectColumn", CmdDvSelectColumn},
    {u"dbnOpenStats", CmdDbnOpenStats},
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
    stack.removeGroup(LoadString(IDS_COMMAND_GROUP));
}
