/*
 * Runs a dialog that lists the distinct values of one column and hands back the chosen one, or
 * several joined by commas. Opening it notes whether the session already has a transaction, then
 * opens a CJexColumnValues and gives the list nothing but a row count. From then on the list asks
 * for texts through its callbacks, so rows are read as they are shown or searched. Leaving through
 * OnOK or OnCancel ends a transaction that came up while the dialog was open, with a commit or a
 * rollback.
 */
#include "shell/controls/column_browser.h"

#include "res/dialogs/column_values.h"
#include "res/strings/common.h"
#include "res/strings/shared_controls.h"
#include "shell/controls/column_values.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"

namespace {

constexpr int kColumnWidth = 165;
constexpr size_t kLongestListText = 127;
constexpr size_t kLongestValueList = 1024;

CString AsListItem(const CString& value)
{
    // The text red stays as it is, while red,blue goes through QorQuote, or a reader of the joined
    // list would take it for two values.
    const bool isPlain = !value.empty() && value.find_first_of(u",'") == CString::npos && value == Trim(value) &&
                         !EqualsNoCase(value, u"null");
    return isPlain ? value : QorQuote(value);
}

} // namespace

CJexColumnBrowser::CJexColumnBrowser(CQorSession* session, bool bMultiSelect, CWnd* parent)
    : CYkUiDialog(IDD_COLUMN_VALUES, parent), m_pSession(session), m_bMultiSelect(bMultiSelect)
{
    // The callbacks use m_pValues without a check. The list has no rows to ask about until
    // FillValues has created it and set the count.
    m_wndList.onGetDispInfo = [this](int row, int) { return OnGetDispInfo(row); };
    m_wndList.onFindItem = [this](const CString& typed) { return OnFindItem(typed); };
    m_wndList.onDblClk = [this] { OnDblClk(); };
}

CJexColumnBrowser::~CJexColumnBrowser()
{
    m_wndList.DestroyWindow(); // before the values that it shows
}

void CJexColumnBrowser::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_COLUMN_VALUES, m_wndList);
}

bool CJexColumnBrowser::OnInitDialog()
{
    SetDialogName(u"ColumnValuesDialog");
    SetContextHelpPrefix(u"QLOC");
    CYkUiDialog::OnInitDialog();
    m_wndList.SetSelectionMode(m_bMultiSelect ? CListCtrl::SelectionMode::Multiple : CListCtrl::SelectionMode::Single);
    m_wndList.AddColumn(m_strColumn, kColumnWidth);
    ShowDlgItem(IDC_COLUMN_VALUES_HINT, m_bMultiSelect);

    const JexHourGlass hourGlass;
    // Has to come before FillValues, whose query may open a transaction: noted later, that one
    // would pass for the caller's and be left open.
    if (m_pSession && m_pSession->Properties().Has(kQorCanTransact))
        m_nTransAtStart = m_pSession->InTransaction() ? 1 : 0;
    if (!FillValues()) {
        OnCancel();
        return false;
    }
    m_wndList.SelectItem(0);
    m_wndList.SetFocus();
    return false;
}

bool CJexColumnBrowser::FillValues()
{
    m_pValues = std::make_unique<CJexColumnValues>();
    switch (m_pValues->Open(m_pSession, CQorIdent(m_strColumn).ToString(),
                            QorQualifiedName(m_strCatalog, m_strSchema, m_strTable))) {
    case CJexColumnValues::OpenResult::Opened:
        m_wndList.SetItemCount(m_pValues->CountRows());
        return true;
    case CJexColumnValues::OpenResult::Failed:
        JexShowSqlDiagnostics(GetParent(), m_pValues->FailedObject());
        break;
    case CJexColumnValues::OpenResult::Empty:
        JexDlgMessageBox(GetParent(), IDS_COLUMN_HAS_NO_VALUES);
        break;
    }
    return false;
}

int CJexColumnBrowser::RowsFetched() const
{
    return m_pValues ? m_pValues->RowsFetched() : 0;
}

CString CJexColumnBrowser::OnGetDispInfo(int row)
{
    return m_pValues->GetRowText(row).substr(0, kLongestListText);
}

int CJexColumnBrowser::OnFindItem(const CString& typed)
{
    // Typed text with a blank in it, or of 127 characters or more, is not searched for.
    if (typed.find(u' ') != CString::npos || typed.size() >= kLongestListText)
        return CListCtrl::kNone;
    const int focused = m_wndList.GetFocusedItem();
    // The focused row is tried first, so that typing on stays put while the row still fits: on
    // Berlin, neither b nor be moves the focus.
    if (StartsWithNoCase(m_pValues->GetRowText(focused, false), typed))
        return focused;
    return m_pValues->FindFirst(typed).value_or(CListCtrl::kNone);
}

CString CJexColumnBrowser::JoinSelectedValues()
{
    CString list;
    for (const int row : m_wndList.GetSelectedItems()) {
        // The length is tested before a value is added, so the last one may carry the list past
        // 1024. After the message the values joined so far are kept, and OnOK returns them.
        if (list.size() > kLongestValueList) {
            JexDlgMessageBox(this, IDS_TOO_MANY_VALUES, IDS_QUERY_CAPTION);
            break;
        }
        list += (list.empty() ? u"" : u",") + AsListItem(m_pValues->GetRowText(row, false));
    }
    return list;
}

void CJexColumnBrowser::OnOK()
{
    if (m_bMultiSelect && !m_wndList.GetSelectedItems().empty())
        m_strResult = JoinSelectedValues();
    else if (!m_bMultiSelect && m_wndList.GetFocusedItem() != CListCtrl::kNone)
        m_strResult = m_pValues->GetRowText(m_wndList.GetFocusedItem());
    // Comes after the values are read, because ending a transaction can close the cursor that
    // GetRowText fetches from.
    EndOwnTransaction(&QorCommitWork);
    CYkUiDialog::OnOK();
}

void CJexColumnBrowser::OnCancel()
{
    EndOwnTransaction(&QorRollbackWork);
    CYkUiDialog::OnCancel();
}

// With some data sources, reading alone opens a transaction.
void CJexColumnBrowser::EndOwnTransaction(bool (*end)(CQorSession&))
{
    const QorQuietScope quiet;
    // Testing for 0 first also guards the pointer: m_nTransAtStart leaves -1 only when there is a
    // session.
    if (m_nTransAtStart == 0 && m_pSession->InTransaction())
        end(*m_pSession);
}
