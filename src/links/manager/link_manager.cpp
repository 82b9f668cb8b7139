/*
 * Shows the links of one object, one at a time, and writes edited key values and deletions back to
 * the drawing. A combo box lists the links and a grid shows the key of the chosen one. m_entries
 * runs parallel to the combo box and m_rows to the grid, while m_nShownEntry tells to which link
 * the grid belongs. Changed values are written on a move to another link, if the user agrees, or
 * on OK. Deletions are only collected until OK, which carries them out after the values.
 */
#include "links/manager/link_manager.h"

#include "engine/engine.h"
#include "host/api/application.h"
#include "host/api/documents.h"
#include "host/api/selection.h"
#include "links/entries.h"
#include "res/dialogs/link_manager.h"
#include "res/strings/common.h"
#include "res/strings/links.h"
#include "shell/controls/column_browser.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

#include <algorithm>

namespace {

constexpr CJexGrid::Column kColumns[] = {
    {.titleId = IDS_KEY_COLUMN_TITLE, .actions = CJexGrid::kAskFirst, .width = 100},
    {.titleId = IDS_KEY_VALUE_TITLE, .actions = CJexGrid::kEditText, .width = 170, .clipboard = true},
};

// Null when there is none.
YkDbObjectId PickSingleObject()
{
    // An existing selection goes before the prompt: one object is taken, several end the command
    // with a message, and only an empty selection leads to picking.
    const YkDbObjectIdArray selected = ykedSSGetFirst();
    if (selected.size() > 1) {
        JexDlgMessageBox(ykedGetKrvnFrame(), IDS_ONE_OBJECT_ONLY);
        return {};
    }
    if (!selected.empty())
        return selected.front();
    const auto picked = ykedEntSel(LoadString(IDS_PROMPT_SELECT_OBJECT));
    return picked ? picked.value : YkDbObjectId();
}

} // namespace

bool CLinkManGrid::OnKeyDown(const KeyEvent& key)
{
    const bool clears = key.key == Key::Delete || key.key == Key::Back;
    // Answering true without asking the base class drops the key, so that the name of a key column
    // cannot be cleared.
    return (clears && GetCurrentColumn() == kNameColumn) || CJexGrid::OnKeyDown(key);
}

CLinkManager::CLinkManager(CWnd* parent, YkDbObjectId object) : CYkUiDialog(IDD_LINK_MANAGER, parent), m_object(object)
{
    MapCommand(IDC_LINKMAN_DELETE, [this] { OnDeleteLink(); });
    MapCommand(IDC_LINKMAN_RESET, [this] { m_model.ShowKeyValuesOfTemplate(m_comboLinks.GetSelectedText()); });
    MapCommand(IDC_LINKMAN_PICK, [this] { OnPickInDataView(); });
    MapCommand(IDC_LINKMAN_HELP, [this] { OnDialogHelp(); });
    m_comboLinks.onSelChange = [this] { OnSelchangeLink(); };
    // Makes the grid report to this dialog, which is how OnLeaveCell and OnCellButton are reached.
    m_grid.m_pSink = this;
}

void CLinkManager::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_LINKMAN_LINKS, m_comboLinks);
}

bool CLinkManager::OnInitDialog()
{
    m_grid.AttachToDlgItem(*this, IDC_LINKMAN_KEYS);
    SetDialogName(u"object_link_manager_dialog");
    SetContextHelpPrefix(u"CONN");
    CYkUiDialog::OnInitDialog();
    // The columns must exist before BuildLinkModel puts rows into the grid.
    m_grid.SetColumns(kColumns);
    if (!BuildLinkModel())
        EndDialog(IDCANCEL);
    return true;
}

bool CLinkManager::BuildLinkModel()
{
    CQelLLinkSel links;
    links.init(m_object);
    if (!m_model.InitFromSelection(links))
        return false;
    m_model.FillLinkCombo();
    ShowEntry(0);
    return true;
}

// Takes the list by value, so that OnSelchangeLink can pass m_entries itself. The names are added
// in list order because a position in the combo box serves as an index into m_entries.
void CLinkManager::ShowLinks(std::vector<LinkComboItem> links)
{
    m_entries = std::move(links);
    m_comboLinks.ResetContent();
    for (const LinkComboItem& entry : m_entries)
        m_comboLinks.AddString(entry.templateName);
}

void CLinkManager::ShowEntry(int entry)
{
    m_nShownEntry = entry;
    m_comboLinks.SetCurSel(entry);
    // Empties the grid first, so that no key of a former link remains when the list has run out.
    ShowKey({});
    // `position` is the link's place in the model and not in the combo box. When the first entry
    // is deleted, the next moves to row 0 but keeps its position.
    if (!m_entries.empty())
        m_model.SelectLink(m_entries.at(static_cast<size_t>(entry)).position);
    EnableDlgItem(IDC_LINKMAN_DELETE, !m_entries.empty());
    EnableDlgItem(IDC_LINKMAN_RESET, !m_entries.empty());
}

void CLinkManager::ShowKey(std::vector<KeyCell> key)
{
    // Editing has to end before the rows go, so that no open editor belongs to a deleted row.
    m_grid.EndEdit();
    m_grid.DeleteAllItems();
    m_rows.clear();
    for (const KeyCell& cell : key) {
        // A missing value appears as empty text. The escaped text becomes both the entered and the
        // stored value, so a row counts as changed only when its text in the grid differs from
        // what was first shown.
        const CString text = cell.value ? EscapeKeyValue(cell.value) : CString();
        const int row = m_grid.InsertItem(m_grid.GetItemCount(), cell.column);
        m_grid.SetItemText(row, CLinkManGrid::kValueColumn, text);
        m_rows.push_back({cell.column, text, text});
    }
    m_grid.SetCurrentCell(0, CLinkManGrid::kValueColumn);
    // Without an SQL session OnCellButton has nothing to browse, so the button is left off.
    m_grid.m_bBrowseButton = SqlSession() != nullptr;
}

void CLinkManager::ShowModelMessage(CStringView text)
{
    MessageBox(this, text, LoadString(IDS_LINK_MANAGER_CAPTION));
}

CQorSession* CLinkManager::SqlSession() const
{
    // The answer is null as soon as one step is missing: no current link, no open session for its
    // data source, or no SQL session in that.
    const CQelLLink* link = m_model.CurrentLink();
    const CQelDbSession* session = link ? CQelObj::getDb().getSession(*link->getPath()) : nullptr;
    return session ? session->getQorSession() : nullptr;
}

bool CLinkManager::OnLeaveCell(int row, int /*column*/, CJexGrid& /*grid*/)
{
    TakeCell(row);
    return true;
}

// A cell that was cleared gets its text back.
void CLinkManager::TakeCell(int row)
{
    if (row < 0 || row >= std::ssize(m_rows))
        return;
    CString& entered = m_rows[static_cast<size_t>(row)].entered;
    const CString text = m_grid.GetItemText(row, CLinkManGrid::kValueColumn);
    // `entered` holds the last accepted text, not the stored one: when "12" was changed to "15"
    // and the cell is then cleared, "15" comes back.
    if (Trim(text).empty())
        m_grid.SetItemText(row, CLinkManGrid::kValueColumn, entered);
    else
        entered = text;
}

bool CLinkManager::TakeChanges()
{
    // Ends the edit so that text still in the cell editor is in the grid before the cells are
    // read.
    m_grid.EndEdit();
    for (int row = 0; row < std::ssize(m_rows); ++row)
        TakeCell(row);
    // Compares with the stored text, so a value that was changed and then typed back is no change.
    return std::any_of(m_rows.begin(), m_rows.end(), [](const KeyRow& row) { return row.entered != row.stored; });
}

bool CLinkManager::OnCellButton(int row, int /*column*/, CJexGrid& /*grid*/, CString& text)
{
    CQorSession* session = SqlSession();
    if (!session)
        return false;
    // The dereference relies on the test above: SqlSession gives a session only when there is a
    // current link.
    const CQelPath& table = *m_model.CurrentLink()->getPath();
    CJexColumnBrowser browser(session, false, this);
    browser.m_strCatalog = table.getName(kQelCatName);
    browser.m_strSchema = table.getName(kQelSchemaName);
    browser.m_strTable = table.getName(kQelTableName);
    browser.m_strColumn = m_rows.at(static_cast<size_t>(row)).column;
    if (browser.DoModal() != IDOK)
        return false;
    // Escaped in the same way as in ShowKey, so that picking the value already stored does not
    // look like a change.
    text = EscapeKeyValue(browser.m_strResult);
    return true;
}

bool CLinkManager::WriteKeyValues()
{
    // One element for each grid row, in the same order, empty where nothing changed: with keys "1"
    // and "2", the second changed to "5", the list is nothing, "5".
    std::vector<std::optional<CString>> changed;
    for (const KeyRow& row : m_rows)
        changed.push_back(row.entered != row.stored ? std::optional(row.entered) : std::nullopt);
    QelTransaction transaction;
    // Commit is reached only when the model has accepted the values; a refusal leaves the
    // transaction uncommitted.
    return transaction.IsOpen() && m_model.UpdateKeyValues(changed) && transaction.Commit();
}

void CLinkManager::OnSelchangeLink()
{
    const int chosen = m_comboLinks.GetCurSel();
    if (chosen == m_nShownEntry || chosen == CComboBox::kNone)
        return;
    // The question comes only when something changed. Cancel does not stop the move: the entered
    // values are dropped and the chosen link is shown.
    const bool write =
        TakeChanges() && JexDlgMessageBox(this, IDS_ASK_WRITE_KEY_VALUES, kDefaultCaption, MB_OKCANCEL) == IDOK;
    if (write && !WriteKeyValues()) {
        // After a failed write the box returns to the link whose key is still in the grid, with
        // the entered values kept for correction.
        m_comboLinks.SetCurSel(m_nShownEntry);
        return;
    }
    // The link that was written may have taken the place of its twin, which can be the chosen one.
    const QelLinkId nextId = m_entries[IsGone(m_entries[chosen]) ? m_nShownEntry : chosen].linkId;
    // Erasing shifts the rows, so the link to show is remembered by its id and looked up again:
    // when row 1 goes, the link of row 2 is found in row 1.
    std::erase_if(m_entries, [this](const LinkComboItem& entry) { return IsGone(entry); });
    ShowLinks(m_entries);
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) { return entry.linkId == nextId; });
    ShowEntry(static_cast<int>(found - m_entries.begin()));
}

bool CLinkManager::IsGone(const LinkComboItem& entry) const
{
    return !m_model.Links().getPosLink(entry.position);
}

void CLinkManager::OnDeleteLink()
{
    if (m_entries.empty())
        return;
    const auto entry = m_entries.begin() + m_nShownEntry;
    // The drawing is not touched yet; the entry only moves to the list that OnOK works through, so
    // Cancel keeps the link. Values entered for it but not written are lost when ShowEntry refills
    // the grid.
    m_removedLinks.push_back(*entry);
    m_entries.erase(entry);
    m_comboLinks.DeleteString(m_nShownEntry);
    ShowEntry(0);
}

void CLinkManager::OnPickInDataView()
{
    const EditorCommandScope stepAside(*this);
    ykedNEntSelP(u"\nSelect object in dataview");
}

// The values come first: when they are refused, the user can still cancel with nothing lost.
void CLinkManager::OnOK()
{
    if (TakeChanges() && !WriteKeyValues())
        return;
    for (const LinkComboItem& entry : m_removedLinks) {
        // A link that vanished while values were written is skipped, since there is nothing left
        // to delete. A failed deletion is reported but stops neither the remaining ones nor the
        // closing of the dialog.
        if (!IsGone(entry) && !qelUpiLinkDelete(entry.linkId, ykDocManagerPtr()->curDocument()))
            JexDlgMessageBox(this, IDS_LINK_NOT_DELETED);
    }
    CYkUiDialog::OnOK();
}

bool StartLinkManager()
{
    const CTemporaryResourceOverride resources;
    const YkDbObjectId object = PickSingleObject();
    return !object.isNull() && CLinkManager(ykedGetKrvnFrame(), object).DoModal() == IDOK;
}
