/*
 * Gives each command a thin body that checks whether it may run and then hands over to the code
 * that does the work. MayRunCommand comes first, so a refused command opens no dialog, asks
 * nothing and changes nothing. Commands whose dialog and command-line forms are separate functions
 * go through RunEitherForm, which picks one by CMDDIA. The bodies keep no state and return
 * nothing, so an outcome has to be reported by the function called.
 */
#include "commands/command_bodies.h"

#include "commands/data_sources/connection.h"
#include "commands/menu_functions.h"
#include "commands/queries/query_forms.h"
#include "commands/reference_guard.h"
#include "commands/templates/template_forms.h"
#include "links/entries.h"
#include "manager/entries.h"
#include "res/strings/commands.h"
#include "shell/host_helpers.h"

namespace {

// Takes the two forms as plain function pointers. The bool of the command-line form is dropped
// here, so that form must tell a script about failure by itself.
void RunEitherForm(void (*dialogForm)(), bool (*commandLineForm)())
{
    // The guard stands before CMDDIA is read, so it covers both forms and callers need no check of
    // their own.
    if (!MayRunCommand())
        return;
    if (getCMDDIA())
        dialogForm();
    else
        commandLineForm();
}

} // namespace

// ---- Data sources

void CmdDbnConfigure()
{
    if (MayRunCommand())
        mnuDsConfig();
}

void CmdDbnConnect()
{
    // ConnectDataSource reads CMDDIA itself, so this needs the guard only and not RunEitherForm.
    // Disconnecting works the same way.
    if (MayRunCommand())
        ConnectDataSource();
}

void CmdDbnDisconnect()
{
    if (MayRunCommand())
        DisconnectDataSource();
}

void CmdDbnOpenStats()
{
    // No guard here: this command stays available during a reference edit.
    ShowOpenStats();
}

// ---- Templates

void CmdDbnDefineLT()
{
    if (MayRunCommand())
        DefineLinkTemplate();
}

void CmdDbnDefineLLT()
{
    if (MayRunCommand())
        DefineLabelTemplate();
}

void CmdDbnEditLT()
{
    if (MayRunCommand())
        mnuEditLinkTemplate(nullptr);
}

void CmdDbnEditLLT()
{
    if (MayRunCommand())
        mnuEditLabelTemplate();
}

void CmdDbnDeleteLT()
{
    RunEitherForm(DeleteLinkTemplate, DeleteLinkTemplateCmdLine);
}

void CmdDbnDeleteLLT()
{
    RunEitherForm(DeleteLabelTemplate, DeleteLabelTemplateCmdLine);
}

void CmdDbnImportTS()
{
    if (MayRunCommand())
        ImportTemplateSet();
}

void CmdDbnExportTS()
{
    if (MayRunCommand())
        ExportTemplateSet();
}

void CmdDbnPropsLT()
{
    // Runs without the guard. An empty answer from the picker ends the command with nothing shown.
    if (const auto linkTemplate = SelectLinkTemplate(IDS_PICK_LINK_TEMPLATE_FOR_PROPERTIES, PickerAction::Continue))
        ShowLinkTemplateProperties(*linkTemplate);
}

void CmdDbnPropsLblT()
{
    if (const auto labelTemplate = SelectLabelTemplate(IDS_PICK_LABEL_TEMPLATE_FOR_PROPERTIES, PickerAction::Continue))
        ShowLabelTemplateProperties(*labelTemplate);
}

// ---- Queries and tables

void CmdDbnExecuteQry()
{
    RunEitherForm(mnuExeQuery, ExecuteQueryCmdLine);
}

void CmdDbnNewQryTable()
{
    if (MayRunCommand())
        NewQueryForTable();
}

void CmdDbnNewQryLT()
{
    if (MayRunCommand())
        mnuNewQueryLT();
}

void CmdDbnEditQry()
{
    if (MayRunCommand())
        EditQuery();
}

void CmdDbnDeleteQry()
{
    RunEitherForm(mnuDeleteQuery, DeleteQueryCmdLine);
}

void CmdDbnImportQS()
{
    if (MayRunCommand())
        ImportQuerySet();
}

void CmdDbnExportQS()
{
    if (MayRunCommand())
        ExportQuerySet();
}

void CmdDbnViewTable()
{
    if (MayRunCommand())
        mnuViewTable();
}

void CmdDbnEditTable()
{
    if (MayRunCommand())
        mnuEditTable();
}

void CmdDbnViewLinkedTable()
{
    if (MayRunCommand())
        mnuViewLinkedTable();
}

void CmdDbnEditLinkedTable()
{
    if (MayRunCommand())
        mnuEditLinkedTable();
}

// ---- Links and labels

void CmdDbnSelectLinks()
{
    // Goes to the palette as a command instead of calling a function directly. The guard is
    // checked here, before anything is posted.
    if (MayRunCommand())
        PostPaletteCommand(PaletteCommand::LinkSelect);
}

void CmdDbnDeleteLinks()
{
    if (MayRunCommand())
        mnuDeleteLinks(nullptr);
}

void CmdDbnExportLinks()
{
    if (MayRunCommand())
        mnuExportLinks(nullptr);
}

void CmdDbnLinkManager()
{
    if (MayRunCommand())
        StartLinkManager();
}

void CmdDbnSync()
{
    if (MayRunCommand())
        PostPaletteCommand(PaletteCommand::Synchronize);
}

void CmdDbnLinkConversion()
{
    if (MayRunCommand())
        StartLinkConversion();
}

void CmdDbnReloadLabels()
{
    RunEitherForm(ReloadLabelsOfTemplate, ReloadLabelsCmdLine);
}

void CmdDbnShowLabels()
{
    // Unguarded, unlike deleting and hiding labels below, which a reference edit blocks.
    ShowLabelsOfTemplate();
}

void CmdDbnDeleteLabels()
{
    if (MayRunCommand())
        DeleteLabelsOfTemplate();
}

void CmdDbnHideLabels()
{
    if (MayRunCommand())
        HideLabelsOfTemplate();
}
