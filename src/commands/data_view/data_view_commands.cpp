/*
 * Passes each command on to the current data view, and does nothing when there is none or
 * MayRunCommand refuses. ViewForCommand makes that check for all of them, directly or through the
 * other helpers. Who writes the script results differs: the switches, the link modes and the
 * clearing of marks report here, the command-line forms report for themselves, and the counting
 * commands only get a preset that the view's operation may replace.
 */
#include "commands/data_view/data_view_commands.h"

#include "commands/data_view/data_view_forms.h"
#include "commands/reference_guard.h"
#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "res/strings/commands.h"
#include "shell/host_helpers.h"
#include "shell/script_results.h"

namespace {

// Null when the command is not to run.
CJexDataView* ViewForCommand()
{
    CJexDataView* view = CJexDataViewManager::GetDataView();
    // The view is tested first, so without one MayRunCommand is not even asked.
    return view && MayRunCommand() ? view : nullptr;
}

// For the operations that write their own script results: the zeros stand when one of them ends early.
CJexDataView* ViewForCountingCommand()
{
    CJexDataView* view = ViewForCommand();
    // Only the command-line form gets the preset; in the dialog form the results are left alone
    // here.
    if (view && !getCMDDIA()) {
        DBNSUCCESS(false);
        DBN_INTEGER_RESULT(0, 1);
        DBN_INTEGER_RESULT(0, 2);
    }
    return view;
}

// The dialog form flips the toggle; the command-line form asks how it is to stand.
void SwitchAutoView(int promptId, bool (CJexDataView::*read)(bool&) const, bool (CJexDataView::*flip)())
{
    CJexDataView* view = ViewForCommand();
    if (!view)
        return;
    if (getCMDDIA()) {
        (view->*flip)();
        return;
    }

    // This answer stands when the state cannot be read or the user gives up at the prompt.
    DBNSUCCESS(false);
    // Holds the present state first, which the prompt offers, and then the user's answer.
    bool wanted = false;
    bool isOn = false;
    // The toolbar stays alive during the prompt, so the toggle is read again after it.
    if (!(view->*read)(wanted) || !PromptOnOff(promptId, wanted) || !(view->*read)(isOn))
        return;
    DBN_INTEGER_RESULT(wanted, 1);
    // The member can only invert the state, so it must not run when the state is already right.
    // With wanted true and isOn false, its result decides the success; with both true, nothing is
    // flipped and the command succeeds.
    DBNSUCCESS(wanted == isOn || (view->*flip)());
}

void SetLinkMode(CJexDataView::eLinkMode mode)
{
    if (CJexDataView* view = ViewForCommand())
        DBNSUCCESS(view->SetLinkMode(mode));
}

} // namespace

void CmdDvViewLObjects()
{
    // The argument is true in the command-line form, the same condition under which
    // ViewForCountingCommand has just preset the results.
    if (CJexDataView* view = ViewForCountingCommand())
        view->ViewLinkedObjects(!getCMDDIA());
}

void CmdDvViewLRecords()
{
    if (CJexDataView* view = ViewForCountingCommand())
        view->ViewLinkedRecords();
}

void CmdDvLink()
{
    if (CJexDataView* view = ViewForCountingCommand())
        view->Link();
}

void CmdDvAutoViewObjects()
{
    SwitchAutoView(IDS_PROMPT_AUTO_VIEW_OBJECTS, &CJexDataView::GetAutoViewObjects, &CJexDataView::SetAutoViewObjects);
}

void CmdDvAutoViewRecords()
{
    SwitchAutoView(IDS_PROMPT_AUTO_VIEW_RECORDS, &CJexDataView::GetAutoViewRecords, &CJexDataView::SetAutoViewRecords);
}

void CmdDvClearMarks()
{
    if (CJexDataView* view = ViewForCommand())
        DBNSUCCESS(view->ClearMarks());
}

void CmdDvLinkToObject()
{
    SetLinkMode(CJexDataView::eLinkMode::Link);
}

void CmdDvLinkPlace()
{
    SetLinkMode(CJexDataView::eLinkMode::LinkAndLabel);
}

void CmdDvPlace()
{
    SetLinkMode(CJexDataView::eLinkMode::Label);
}

void CmdDvPrintPreview()
{
    // For printing, finding, replacing and formatting, no script result is written on this side.
    if (CJexDataView* view = ViewForCommand())
        view->PrintView();
}

void CmdDvPrint()
{
    if (CJexDataView* view = ViewForCommand())
        view->Print();
}

void CmdDvFind()
{
    if (CJexDataView* view = ViewForCommand())
        view->Find();
}

void CmdDvReplace()
{
    if (CJexDataView* view = ViewForCommand())
        view->Replace();
}

void CmdDvFormat()
{
    if (CJexDataView* view = ViewForCommand())
        view->Format();
}

void CmdDvSort()
{
    // Sorting and the four selections below ask on the command line whatever getCMDDIA says. Their
    // forms have already reported the outcome, so the returned bool is dropped.
    if (CJexDataView* view = ViewForCommand())
        SortCmdLine(*view);
}

void CmdDvSelectRows()
{
    if (CJexDataView* view = ViewForCommand())
        SelectRowsCmdLine(*view);
}

void CmdDvSelectLT()
{
    if (CJexDataView* view = ViewForCommand())
        SelectLinkTemplateCmdLine(*view);
}

void CmdDvSelectLLT()
{
    if (CJexDataView* view = ViewForCommand())
        SelectLabelTemplateCmdLine(*view);
}

void CmdDvSelectColumn()
{
    if (CJexDataView* view = ViewForCommand())
        SelectColumnCmdLine(*view);
}
