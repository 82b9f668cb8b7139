/*
 * Checks the links of a link template and, when the check finds problems, lists them in a modal
 * dialog that shows their details, selects their objects or fixes them. JexDlgSynchronizeLinks is
 * the way in: it requires a connected data source, runs CheckLinks and moves the problem set into
 * the dialog, which owns it from then on. The lines of the problem list and the positions in that
 * set must match, so the list is filled anew after a fix. The check and the fix each run inside
 * their own transaction scope on the data source.
 */
#include "links/synchronize/synchronize_dialog.h"

#include "engine/system.h"
#include "engine/tables/table.h"
#include "links/entries.h"
#include "links/source_transaction.h"
#include "res/dialogs/synchronize.h"
#include "res/strings/synchronize.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

namespace {

constexpr int kLabelWidth = 32;        // in characters
constexpr int kExtentPerCharacter = 8; // in pixels

// ShowDetails walks these from first to last, so the order here is the order of the detail lines.
constexpr std::pair<EQelDoNameCode, int> kLevelLabels[] = {
    {kQelRecordName, IDS_DETAIL_TEMPLATE}, {kQelEnvName, IDS_DETAIL_DATA_SOURCE}, {kQelCatName, IDS_DETAIL_CATALOG},
    {kQelSchemaName, IDS_DETAIL_SCHEMA},   {kQelTableName, IDS_DETAIL_TABLE},
};

// Nothing means that the check could not be made, while an empty set means that it found no
// problem; the caller gives a different message for each. The table is declared after the
// transaction scope, so it is destroyed before the scope ends the transaction.
std::optional<CQelCSynch> CheckLinks(const CQelPath& linkTemplate)
{
    const JexHourGlass wait;
    const SourceTransactionScope transaction(linkTemplate);
    CQelCTable table;
    CQelCSynch problems;
    if (!table.init(linkTemplate) || !table.synch(problems))
        return std::nullopt;
    return problems;
}

bool FixMarked(CQelCSynch& problems, const CQelPath& linkTemplate)
{
    const JexHourGlass wait;
    const SourceTransactionScope sourceTransaction(linkTemplate);
    QelTransaction transaction;
    // The order of the operands matters: nothing is fixed without an open transaction, and nothing
    // is committed after a failed fix.
    return transaction.IsOpen() && problems.fix() && transaction.Commit();
}

} // namespace

void CErrDscListBox::AddDetail(int labelId, CStringView value)
{
    // The label id travels as the item's data, from which DrawItem reads it back; 0 there means a
    // line without a label.
    AddString(value, labelId);
    // A labelled value counts the label's column too: 20 characters make 52, so the extent is 416
    // pixels, against 160 without a label.
    m_nLongestLine = std::max(m_nLongestLine, static_cast<int>(value.size()) + (labelId != 0 ? kLabelWidth : 0));
    SetHorizontalExtent(m_nLongestLine * kExtentPerCharacter);
}

void CErrDscListBox::DrawItem(CPainter& painter, const DrawItemInfo& item)
{
    CRect rect = item.rect;
    if (const int labelId = static_cast<int>(GetItemData(item.item))) {
        painter.DrawText(rect, LoadString(labelId), item.textColor);
        // The value starts at a fixed distance, whatever the length of the label, so that values
        // line up below each other.
        rect.left += kLabelWidth * painter.AverageCharWidth();
    }
    painter.DrawText(rect, GetText(item.item), item.textColor);
}

CSynchronizeDlg::CSynchronizeDlg(CWnd* parent, const CQelPath& linkTemplate, CQelCSynch problems)
    : CYkUiDialog(IDD_SYNCHRONIZE, parent), m_linkTemplate(linkTemplate), m_problems(std::move(problems))
{
    // Both buttons end in FixSelected. They differ in the selections for which OnSelChange enables
    // them.
    MapCommand(IDC_SYNCH_UPDATE_TEMPLATE, [this] { DoFix(); });
    MapCommand(IDC_SYNCH_DELETE_LINKS, [this] { FixSelected(); });
    MapCommand(IDC_SYNCH_SELECT_OBJECTS, [this] { SelectObjects(); });
    MapCommand(IDC_SYNCH_HELP, [this] { OnDialogHelp(); });
    m_listProblems.onSelChange = [this] { OnSelChange(); };
}

void CSynchronizeDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_SYNCH_PROBLEMS, m_listProblems);
    DDX_Control(dx, IDC_SYNCH_DETAILS, m_listDetails);
}

bool CSynchronizeDlg::OnInitDialog()
{
    SetDialogName(u"synchronize_dialog");
    SetContextHelpPrefix(u"CONN");
    CYkUiDialog::OnInitDialog();
    FillProblems();
    return true;
}

void CSynchronizeDlg::FillProblems()
{
    m_listProblems.ResetContent();
    for (int position = 0; position < m_problems.getQty(); ++position)
        m_listProblems.AddString(m_problems.getEntry(position).getMsg());
    m_listProblems.SetCurSel(0);
    // Called directly so that the buttons and the details fit the new content at once.
    OnSelChange();
}

// Each button fixes one kind of problem, and so is offered only when the selection holds no other kind that has a fix.
void CSynchronizeDlg::OnSelChange()
{
    const std::vector<int> selected = m_listProblems.GetSelItems();
    bool keysChanged = false;
    bool othersFixable = false;
    for (const int position : selected) {
        // The conditional picks one of the two flags by reference. A problem without a fix sets
        // neither, so a fixable changed key selected along with an unfixable problem still enables
        // the update button, whereas a changed key and another kind, both fixable, disable both
        // fix buttons.
        const CQelCSynchEntry& problem = m_problems.getEntry(position);
        (problem.getType() == kQelSynchKeyChanged ? keysChanged : othersFixable) |= problem.isFixable();
    }
    EnableDlgItem(IDC_SYNCH_UPDATE_TEMPLATE, keysChanged && !othersFixable);
    EnableDlgItem(IDC_SYNCH_DELETE_LINKS, othersFixable && !keysChanged);
    EnableDlgItem(IDC_SYNCH_SELECT_OBJECTS, !selected.empty());

    m_listDetails.ResetContent();
    // With several lines selected, the details are those of the current line alone.
    if (!selected.empty())
        ShowDetails(m_problems.getEntry(m_listProblems.GetCurSel()));
}

void CSynchronizeDlg::ShowDetails(const CQelCSynchEntry& problem)
{
    for (const auto& [level, labelId] : kLevelLabels) {
        if (const CString& name = problem.getUnsyncPath().getName(level); !name.empty())
            m_listDetails.AddDetail(labelId, name);
    }
    CQelErr more;
    if (!problem.isMore() || !problem.getMore(more))
        return;
    for (int index = 0; index < more.errQty(); ++index) {
        // One diagnostic text can span several lines, and each gets its own list line: "a\n\nb"
        // adds "a" and "b" and drops the blank between them.
        for (const CString& line : Split(more.getDiagPar(index), u'\n')) {
            if (!line.empty())
                m_listDetails.AddDetail(0, line);
        }
    }
}

void CSynchronizeDlg::FixSelected()
{
    // The range leaves out its end, so position to position + 1 below marks a single problem. Old
    // marks are cleared first, or those of an earlier attempt would still be set.
    m_problems.setMark(false, 0, m_problems.getQty());
    for (const int position : m_listProblems.GetSelItems())
        m_problems.setMark(true, position, position + 1);
    const bool fixed = FixMarked(m_problems, m_linkTemplate);
    // The list is refilled after a failure as well, before the message appears, so that what the
    // user sees behind it matches the problem set.
    FillProblems();
    if (!fixed)
        JexDlgMessageBox(this, IDS_SYNCH_NOT_FIXED);
}

void CSynchronizeDlg::SelectObjects()
{
    CQelDEntSel objects;
    // The objects of all selected problems are gathered in one set before the highlighting starts.
    for (const int position : m_listProblems.GetSelItems())
        m_problems.getEntry(position).select(objects);
    objects.erasePickfirst();
    objects.redrawPickfirst(kQelHighlight);
}

void JexDlgSynchronizeLinks(CWnd* parent, const CQelPath& linkTemplate)
{
    // Declared first so that it lasts through the message boxes and the whole run of the dialog.
    const CTemporaryResourceOverride resources;
    if (!getQelCSys().isConnected(linkTemplate)) {
        JexDlgMessageBox(parent, IDS_SYNCH_NOT_CONNECTED);
        return;
    }
    auto problems = CheckLinks(linkTemplate);
    if (!problems)
        JexDlgMessageBox(parent, IDS_SYNCH_FAILED);
    else if (problems->getQty() == 0)
        JexDlgMessageBox(parent, IDS_SYNCH_NO_PROBLEMS);
    else
        CSynchronizeDlg(parent, linkTemplate, std::move(*problems)).DoModal();
}
