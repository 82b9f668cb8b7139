// Finds out which links are to be exported, and gets their table ready for the export dialog.
#include "engine/engine.h"
#include "host/api/application.h"
#include "host/api/selection.h"
#include "links/entries.h"
#include "links/export/export_dialog.h"
#include "links/templates/picker.h"
#include "manager/entries.h"
#include "platform/base/scope_guard.h"
#include "res/strings/links.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

namespace {

void WorkOnCurrentDrawing()
{
    // Has to happen before the engine is asked about the links of objects; both callers keep this
    // order.
    getQelCSys().setWorkingYkDbDwg(ykdbHostApplicationServices()->workingDatabase());
}

// Asks only when there are several. Null when there is none, or the user cancels.
std::shared_ptr<const CQelLTable> ChooseTemplate(const CQelList<CQelLTable>& templates)
{
    if (templates.size() < 2)
        return templates.empty() ? nullptr : templates.front();
    CYkDlgSelect picker(CYkDlgSelect::LinkTemplates(templates), IDS_PICK_TEMPLATE_TO_EXPORT, PickerAction::Continue);
    return CQelObj::getL().getTable(picker.Choose());
}

// Needs a connected data source. A table that is not listed and one that cannot be initialised
// both give no value, and RunExport reports them with the same message.
std::optional<CQelLDsc> ColumnsOf(const CQelLTable& linkTemplate)
{
    CQelCTable table;
    const bool exists = CQelObj::getDb().checkList(linkTemplate, kQelTableName) && table.init(linkTemplate);
    return exists ? table.getColList() : std::nullopt;
}

// Leaves the data source as it was found: closed, open or connected.
void RunExport(const CQelLTable& linkTemplate, CQelLLinkSel links)
{
    CQelDbSys& sources = CQelObj::getDb();
    // Noted before openSession, after which it could no longer be told whether the source had been
    // open.
    const bool wasOpen = sources.getSession(linkTemplate) != nullptr;
    CQelDbSession* session = sources.openSession(linkTemplate);
    if (!session)
        return;
    // Runs on every way out from here, after the dialog has closed. `wasConnected` is captured
    // when the guard is made, and so before connect() below. A source that was open but not
    // connected is disconnected and stays open; one that was closed is disconnected and then
    // closed.
    const ScopeGuard restore([&, wasConnected = session->isConnected()] {
        if (!wasConnected && session->isConnected()) {
            session->disconnect();
            RefreshDataSourceNode(linkTemplate);
        }
        if (!wasOpen)
            sources.closeSession(session);
    });

    CWnd* frame = ykedGetKrvnFrame();
    // The columns are read only after the connection stands, and the dialog gets them complete, so
    // it opens only for a table that exists.
    if (!session->connect())
        MessageBox(frame, Format(u"Can not connect to %s", linkTemplate.getName(kQelEnvName)), u"Error",
                   MB_ICONEXCLAMATION);
    else if (auto columns = ColumnsOf(linkTemplate))
        CQelExportLinkDlg(linkTemplate, std::move(*columns), std::move(links), frame).DoModal();
    else
        JexDlgMessageBox(frame, IDS_EXPORT_TABLE_MISSING, IDS_EXPORT_ERROR_CAPTION, MB_ICONEXCLAMATION);
}

void ExportLinksOfSelection()
{
    auto objects = ykedSSGet();
    if (!objects || objects->empty()) {
        ykutPrintf(LoadString(IDS_NOTHING_PICKED_TO_EXPORT));
        return;
    }
    WorkOnCurrentDrawing();
    // Objects without links are dropped silently: of five picked objects with two linked, two go
    // on. Only when none is left does the user get a message.
    std::erase_if(*objects, [](YkDbObjectId object) { return !CQelObj::getL().isEntLinked(object); });
    if (objects->empty())
        ykutPrintf(LoadString(IDS_NO_LINKS_TO_EXPORT));
    else
        ExportLinksOfTemplate(*objects);
}

} // namespace

void ExportLinks(CStringView linkTemplateName)
{
    const CTemporaryResourceOverride resources;
    if (linkTemplateName.empty()) {
        ExportLinksOfSelection();
        return;
    }
    const auto linkTemplate = CQelObj::getL().getTable(linkTemplateName);
    CQelLLinkSel links;
    // The template serves here only to find the objects. All links of these objects are then
    // collected again, so the user may still be asked for a template when the objects use several.
    if (linkTemplate && linkTemplate->access(kQelAccessAll) && links.init(*linkTemplate))
        ExportLinksOfTemplate(links.getIdArray());
}

void ExportLinksOfTemplate(const YkDbObjectIdArray& objects)
{
    const CTemporaryResourceOverride resources;
    WorkOnCurrentDrawing();
    CQelLLinkSel links;
    links.initByIdArray(objects);
    const auto linkTemplate = ChooseTemplate(links.getPaths());
    // The set holds the links of the objects through whatever template until filter() narrows it
    // to the chosen one. The dialog exports to the columns of one table, so the others must be
    // gone before it opens.
    if (linkTemplate && links.filter(*linkTemplate) > 0)
        RunExport(*linkTemplate, std::move(links));
}
