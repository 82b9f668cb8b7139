/*
 * Lets the user choose a node of the data-source tree, with wording and acceptance rules that
 * depend on the mode. A change of selection runs Accepts on the path of the current node and
 * enables OK accordingly. OnOK then keeps that path in m_pResult, which is read after DoModal.
 * ChooseTable wraps the whole run for callers that want a table.
 */
#include "commands/data_sources/select_ds.h"

#include "host/api/application.h"
#include "manager/nodes/item.h"
#include "res/dialogs/select_ds.h"
#include "res/strings/common.h"
#include "res/strings/select_ds.h"
#include "shell/resource_scope.h"

namespace {

struct Wording {
    int prompt;
    int caption;
    bool isLastStep; // no dialog follows, so the button reads "OK"
};

Wording WordingOf(CSelectDS::Mode mode)
{
    using enum CSelectDS::Mode;
    switch (mode) {
    case AttachTable:
        return {IDS_CHOOSE_TO_ATTACH, IDS_CHOOSER_TABLES_CAPTION, true};
    case Connect:
        return {IDS_CHOOSE_TO_CONNECT, IDS_CHOOSER_SOURCES_CAPTION, true};
    case Disconnect:
        return {IDS_CHOOSE_TO_DISCONNECT, IDS_CHOOSER_SOURCES_CAPTION, true};
    case DefineLinkTemplate:
        return {IDS_CHOOSE_FOR_LINK_TEMPLATE, IDS_CHOOSER_TABLES_CAPTION, false};
    case NewQuery:
        return {IDS_CHOOSE_FOR_QUERY, IDS_CHOOSER_TABLES_CAPTION, false};
    case EditTable:
        return {IDS_CHOOSE_TO_EDIT, IDS_CHOOSER_TABLES_CAPTION, true};
    default:
        return {IDS_CHOOSE_TO_VIEW, IDS_CHOOSER_TABLES_CAPTION, true};
    }
}

} // namespace

CSelectDS::CSelectDS(CWnd* pParent, Mode mode) : CYkUiDialog(IDD_SELECT_DS, pParent), m_mode(mode)
{
    MapCommand(IDC_SELECT_DS_CONNECT, [this] { StoreCheckState(); });
    MapCommand(IDC_SELECT_DS_HELP, [this] { OnDialogHelp(); });
    // The handler ignores the item it is given and asks the tree for its current node, so
    // OnInitDialog can call it as well.
    m_tree.onSelChanged = [this](HTREEITEM) { OnSelChangedTree(); };
}

void CSelectDS::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_SELECT_DS_TREE, m_tree);
    DDX_Check(dx, IDC_SELECT_DS_CONNECT, m_bKeepConnected);
}

bool CSelectDS::OnInitDialog()
{
    SetDialogName(u"select_a_data_source_dialog");
    SetContextHelpPrefix(u"CONN");
    CYkUiDialog::OnInitDialog();

    const Wording wording = WordingOf(m_mode);
    SetDlgItemText(IDC_SELECT_DS_PROMPT, LoadString(wording.prompt));
    SetDlgItemText(IDC_SELECT_DS_CAPTION, LoadString(wording.caption));
    if (wording.isLastStep)
        SetDlgItemText(IDOK, LoadString(IDS_BUTTON_OK));
    EnableDlgItem(IDC_SELECT_DS_CONNECT, false);
    ShowDlgItem(IDC_SELECT_DS_CONNECT, m_mode != Mode::Disconnect); // it would promise the opposite
    m_tree.Init(nullptr);
    // Sets the OK button for the state right after the tree is filled, without waiting for a
    // change of selection.
    OnSelChangedTree();
    return true;
}

bool CSelectDS::Accepts(const CQelPath* path) const
{
    if (!path)
        return false;
    // Relies on the numbers of the enumerators: from DefineLinkTemplate (8) upwards a table is
    // needed, and AttachTable (4), which lies below, is named on its own. Connect (6) and
    // Disconnect (7) go on to the range test.
    if (m_mode == Mode::AttachTable || m_mode >= Mode::DefineLinkTemplate)
        return path->pathCode() == kQelTableName;
    return path->pathCode() >= kQelEnvName && path->pathCode() <= kQelTableName;
}

std::shared_ptr<const CQelPath> CSelectDS::SelectedPath() const
{
    const auto node = m_tree.CurrentNode();
    return node ? node->GetPath() : nullptr;
}

void CSelectDS::OnSelChangedTree()
{
    // The temporary shared pointer lives until the end of the statement, so the raw pointer stays
    // valid throughout Accepts.
    EnableDlgItem(IDOK, Accepts(SelectedPath().get()));
}

void CSelectDS::StoreCheckState()
{
    m_bKeepConnected = IsDlgButtonChecked(IDC_SELECT_DS_CONNECT);
}

void CSelectDS::OnOK()
{
    m_pResult = SelectedPath();
    CYkUiDialog::OnOK();
}

std::optional<CQelPath> ChooseTable(CSelectDS::Mode mode)
{
    const CTemporaryResourceOverride resources;
    CSelectDS chooser(ykedGetKrvnFrame(), mode);
    // The kind is tested again here, because OK accepts other nodes in modes such as Connect.
    if (chooser.DoModal() != IDOK || !chooser.GetResult() || chooser.GetResult()->pathCode() != kQelTableName)
        return std::nullopt;
    // A copy, since GetResult points to a path that the chooser holds, and the chooser ends with
    // this function.
    return *chooser.GetResult();
}
