/*
 * Carries out what the host's menus and macros ask for, mainly by handing over to the forms,
 * editors and palette commands of other folders. Editing, deleting a template and deleting links
 * take a link-template name: a given name is looked up with FindLinkTemplate, and a null one leads
 * to a picker or form instead. Configuring data sources and exporting links choose between dialog
 * and command line by getCMDDIA. Nothing is kept here between calls.
 */
#include "commands/menu_functions.h"

#include "commands/data_sources/configuration.h"
#include "commands/data_sources/connection.h"
#include "commands/entries.h"
#include "commands/queries/query_forms.h"
#include "commands/templates/template_forms.h"
#include "engine/engine.h"
#include "host/api/application.h"
#include "host/api/selection.h"
#include "links/entries.h"
#include "manager/entries.h"
#include "query/entries.h"
#include "res/strings/commands.h"
#include "shell/host_helpers.h"

// ---- Data sources and tables

void mnuDsConfig()
{
    // In the dialog form g_bDataSourceFileCreated is read only after ConfigureNewDataSource has
    // succeeded. Without that flag the data sources are not refreshed.
    if (!getCMDDIA())
        ConfigureDataSourceCmdLine();
    else if (ConfigureNewDataSource() && g_bDataSourceFileCreated)
        RefreshDataSources();
}

bool mnuConnectDS()
{
    return ConnectDataSource();
}

bool mnuDisconnectDS()
{
    return DisconnectDataSource();
}

void mnuAttachTable()
{
    AttachTable();
}

void mnuViewTable()
{
    ViewTable(false);
}

void mnuEditTable()
{
    ViewTable(true);
}

void mnuViewLinkedTable()
{
    ViewLinkedTable(false);
}

void mnuEditLinkedTable()
{
    ViewLinkedTable(true);
}

// ---- Templates

void mnuNewLinkTemplate()
{
    DefineLinkTemplate();
}

bool mnuEditLinkTemplate(const char16_t* linkTemplateName)
{
    // An unknown name and a picker without a choice both leave this null. The test for links is
    // then skipped, and the function still answers true at its end.
    const auto linkTemplate = linkTemplateName ? FindLinkTemplate(linkTemplateName) : SelectLinkTemplateForEdit();
    // Tested before the session is connected, so that a template with links is turned down without
    // an attempt to connect.
    if (linkTemplate && CQelObj::getL().TemplateHasLnkObjects(*linkTemplate))
        return false;
    // The template is dereferenced only behind a true answer, so ConnectSessionOfPath must not
    // answer true for a null path.
    if (ConnectSessionOfPath(linkTemplate.get()))
        StartEditLinkTemplate(*linkTemplate);
    return true;
}

bool mnuDelLinkTemplate(const char16_t* linkTemplateName)
{
    // An unknown name is passed over without a message, and the form below opens just as it does
    // for a null name.
    if (const auto linkTemplate = linkTemplateName ? FindLinkTemplate(linkTemplateName) : nullptr) {
        if (CQelObj::getL().TemplateHasLnkObjects(*linkTemplate))
            return false;
        qelUpiLpnErase(*linkTemplate);
    }
    DeleteLinkTemplate();
    return true;
}

void mnuNewLabelTemplate()
{
    DefineLabelTemplate();
}

void mnuEditLabelTemplate()
{
    if (const auto labelTemplate = SelectLabelTemplate(IDS_PICK_LABEL_TEMPLATE_TO_EDIT, PickerAction::Continue))
        StartEditLabelTemplate(*labelTemplate);
}

void mnuDelLabelTemplate()
{
    DeleteLabelTemplate();
}

// ---- Queries

void mnuNewQuery()
{
    NewQueryForTable();
}

void mnuNewQueryLT()
{
    if (const auto linkTemplate = SelectLinkTemplate(IDS_PICK_LINK_TEMPLATE_FOR_QUERY, PickerAction::Continue)) {
        // The editor reports a data source that is still not connected.
        EnsureSessionConnected(*linkTemplate);
        StartQueryNew(ykedGetKrvnFrame(), *linkTemplate);
    }
}

void mnuEditQuery()
{
    EditQuery();
}

void mnuDeleteQuery()
{
    // Each name is erased on its own, and the loop goes on whatever the single call answers. An
    // empty selection erases nothing.
    for (const CString& name : SelectDrawingQueries(IDS_PICK_QUERIES_TO_DELETE))
        qelUpiEraseQuery(name);
}

void mnuExeQuery()
{
    PostPaletteCommand(PaletteCommand::ViewQueryData);
}

// ---- Links

void mnuSelectLinks()
{
    PostPaletteCommand(PaletteCommand::LinkSelect);
}

void mnuLinkManager()
{
    StartLinkManager();
}

void mnuLinkConversion()
{
    StartLinkConversion();
}

void mnuSync(const char* /*unused*/)
{
    PostPaletteCommand(PaletteCommand::Synchronize);
}

bool mnuDeleteLinks(const char16_t* linkTemplateName)
{
    if (!linkTemplateName) {
        DeleteLinksOfLinkTemplate();
        return true;
    }
    const auto linkTemplate = FindLinkTemplate(linkTemplateName);
    if (!linkTemplate)
        return false;
    QelTransaction transaction;
    // Declared after the transaction, so the selection is destroyed before it on every way out.
    CQelLLinkSel links;
    // The order matters: the selection is filled only in an open transaction, and Commit is
    // reached only when filling and erasing have both succeeded. A failure at any step returns
    // false without a commit.
    return transaction.IsOpen() && links.init(*linkTemplate) && links.erase() && transaction.Commit();
}

void mnuExportLinks(const char16_t* linkTemplateName)
{
    // The dialog form receives an empty string in place of a null name, so ExportLinks need not
    // deal with null.
    if (getCMDDIA())
        ExportLinks(linkTemplateName ? linkTemplateName : u"");
    else
        ExportLinksCmdLine();
}

// ---- Labels

bool mnuReloadLabels()
{
    ReloadLabelsOfTemplate();
    return true;
}

bool mnuShowLabels()
{
    ShowLabelsOfTemplate();
    return true;
}

bool mnuHideLabels()
{
    HideLabelsOfTemplate();
    return true;
}

bool mnuDeleteLabels()
{
    DeleteLabelsOfTemplate();
    return true;
}

namespace {

// Appends the pick-first set, in order of selection; an empty set leaves the array as it is.
void GetPickfirstObjectIds(YkDbObjectIdArray& ids)
{
    const YkDbObjectIdArray pickfirst = ykedSSGetFirst();
    ids.insert(ids.end(), pickfirst.begin(), pickfirst.end());
}

bool ShowLeadersOfPickfirst(bool show)
{
    // An empty pick-first set brings up no prompt here: the empty array goes on to
    // qelUpiShowLeader, whose answer is returned.
    YkDbObjectIdArray ids;
    GetPickfirstObjectIds(ids);
    return qelUpiShowLeader(ids, show);
}

} // namespace

bool mnuShowLeaders()
{
    return ShowLeadersOfPickfirst(true);
}

bool mnuHideLeaders()
{
    return ShowLeadersOfPickfirst(false);
}

void mnuDetachTable() {}

void mnuExplodeLTGrp() {}
