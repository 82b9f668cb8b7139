#include "dataview/data_view.h"

#include "dataview/frame/rows_frame.h"
#include "dataview/linking/reactors.h"
#include "dataview/records/recordset.h"
#include "dataview/rows/rows_doc.h"
#include "dataview/rows/rows_view.h"
#include "engine/records/path.h"
#include "engine/system.h"
#include "host/api/application.h"
#include "host/api/documents.h"
#include "platform/base/scope_guard.h"
#include "res/strings/data_view.h"
#include "shell/globals.h"
#include "shell/host_helpers.h"
#include "shell/krvn_menu.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

#include <utility>

namespace {

constexpr CStringView DataViewToolBarID = u"{E24E3984-84A9-11D2-A127-0060B0CE2DA0}";
constexpr CRect DefFloatRect{0, 0, 533, 288};
constexpr int kBarControlId = 59432;
constexpr CStringView kHelpTopic = u"data_view";

bool RefuseAsBusy()
{
    JexDlgMessageBox(nullptr, IDS_DATA_VIEW_BUSY);
    return false;
}

} // namespace

CJexDataView::CJexDataView()
    : m_rcInitial(DefFloatRect), m_pLinkTReactor(std::make_unique<CDataViewLinkTReactor>(*this)),
      m_pLabelTReactor(std::make_unique<CDataViewLabelTReactor>(*this)),
      m_pEditorReactor(std::make_unique<CDataViewEditorReactor>(*this)),
      m_pDocManReactor(std::make_unique<CDataViewDocManReactor>(*this)),
      m_pLongTransReactor(std::make_unique<CDataViewLongTransactionReactor>(*this))
{
}

CJexDataView::~CJexDataView()
{
    DestroyWindow();
}

bool CJexDataView::OnCreate()
{
    m_pDoc = std::make_unique<CJexRowsDoc>();
    m_pFrame = std::make_unique<CJexRowsFrame>(*this);
    m_pView = std::make_unique<CJexRowsView>(*this, *m_pFrame, *m_pDoc);
    if (!m_pFrame->Create(*this) || !m_pView->Create(*m_pFrame))
        return false;
    m_pFrame->SetCommandDelegate(m_pView.get());
    return true;
}

bool CJexDataView::CreateView(std::unique_ptr<CJexRecordset> pRecordset, const CQelPath& path,
                              eQueryInfoState queryState, CQelLLinkSel* pLinkSelect)
{
    CWnd* mainFrame = ykedGetKrvnFrame();
    if (mainFrame == nullptr || !Create({}, *mainFrame, kBarControlId))
        return false;
    SetToolID(DataViewToolBarID);
    return UpdateView(std::move(pRecordset), path, queryState, pLinkSelect);
}

bool CJexDataView::UpdateView(std::unique_ptr<CJexRecordset> pRecordset, const CQelPath& path,
                              eQueryInfoState queryState, CQelLLinkSel* pLinkSelect)
{
    const CTemporaryResourceOverride resources;
    if (!IsWindow())
        return false;
    if (m_bInUse)
        return RefuseAsBusy();
    if (m_pRecordset) {
        ReleaseRecords();
        return RefuseAsBusy();
    }

    m_pRecordset = std::move(pRecordset);
    m_eQueryState = queryState;
    m_pPath = QelClone(path);
    m_pDwg = getQelCSys().getWorkingYkDbDwg();
    m_pLinkSel = pLinkSelect;
    m_pView->OnUpdateView(m_pRecordset.get(), m_pPath.get());
    if (!m_pView->IsClosedOnLoad())
        ShowRecords();
    return true;
}

void CJexDataView::ShowRecords()
{
    if (!std::exchange(m_bRestored, true))
        RestoreControlBar(CBRS_ALIGN_BOTTOM, m_rcInitial);
    m_bDocked = !IsFloating();
    ShowControlBar(true);
    dbnKrvnMenu.createDataViewMenu();
    m_pFrame->CheckMenuLinkMode();
    m_pView->GetGridViewControl().SetFocus();
}

void CJexDataView::ReleaseRecords()
{
    const JexHourGlass wait;
    m_pView->OnClosing();
    m_pRecordset.reset();
    m_pPath.reset();
}

bool CJexDataView::CommitEdits()
{
    if (!IsWindow() || !m_pView->IsWindow())
        return false;
    if (m_bInUse || m_pFrame->IsFrameBusy() || m_pView->m_bLinking)
        return RefuseAsBusy();
    m_pView->CommitEdits();
    return true;
}

bool CJexDataView::Commit()
{
    if (!CommitEdits())
        return false;
    ReleaseRecords();
    return true;
}

bool CJexDataView::HoldWhile(const std::function<bool()>& open)
{
    const ScopedValue inUse(m_bInUse, true);
    const ScopedValue opening(m_pView->Source().m_bOpening, true);
    return open();
}

bool CJexDataView::OnClosing()
{
    m_pView->Printer().EndPreview();
    // A running link operation still reads the records, and shows the bar again when it is done.
    if (m_pView->m_bLinking)
        return m_bDocked;
    dbnKrvnMenu.removeDataViewMenu();
    ReleaseRecords();
    return true;
}

void CJexDataView::CloseDataView()
{
    if (!IsWindow())
        return;
    OnClosing();
    ShowControlBar(false);
}

void CJexDataView::Activate()
{
    ShowControlBar(true);
}

void CJexDataView::SetTitle(CStringView title)
{
    SetWindowText(title);
}

void CJexDataView::OnChangedDockedState()
{
    m_bDocked = !IsFloating();
    m_pFrame->UpdateFrameTitle();
}

bool CJexDataView::OnHelpInfo()
{
    ykedHelp(kHelpTopic);
    return true;
}

YkApDocument* CJexDataView::GetKrvnDocument() const
{
    return ykDocManagerPtr()->document(m_pDwg);
}

bool CJexDataView::CanExecuteCommand() const
{
    return IsWindow() && m_pRecordset && !m_bInUse && !m_pFrame->IsFrameBusy();
}

bool CJexDataView::Forward(const std::function<void()>& operation) const
{
    if (!CanExecuteCommand())
        return false;
    const CTemporaryResourceOverride resources;
    operation();
    return true;
}

bool CJexDataView::ViewLinkedObjects(bool fSync)
{
    return Forward([&] { m_pView->Lookup().CmdViewLinkedObjects(fSync); });
}

bool CJexDataView::ViewLinkedRecords()
{
    return Forward([this] { m_pView->Lookup().CmdViewLinkedRecords(); });
}

bool CJexDataView::Link()
{
    return Forward([this] { m_pView->Linker().CmdCreateLink(); });
}

bool CJexDataView::ClearMarks()
{
    return Forward([this] { m_pView->OnClearMarks(); });
}

bool CJexDataView::Find()
{
    return Forward([this] { m_pView->Finder().OnEditFind(); });
}

bool CJexDataView::Replace()
{
    return Forward([this] { m_pView->Finder().OnEditReplace(); });
}

bool CJexDataView::Print()
{
    return Forward([this] { m_pView->Printer().OnFilePrint(); });
}

bool CJexDataView::PrintView()
{
    if (IsWindow() && m_pView->Printer().IsInPreview()) {
        m_pView->Printer().EndPreview();
        return true;
    }
    return Forward([this] { m_pView->Printer().OnFilePrintPreview(); });
}

bool CJexDataView::Format()
{
    return Forward([this] { m_pView->OnFormat(); });
}

bool CJexDataView::SetLinkMode(eLinkMode eMode)
{
    return Forward([&] { m_pFrame->SetLinkMode(eMode); });
}

bool CJexDataView::SetAutoViewObjects()
{
    return Forward([this] { m_pFrame->CheckAutoObjects(); });
}

bool CJexDataView::SetAutoViewRecords()
{
    return Forward([this] { m_pFrame->CheckAutoRecords(); });
}

bool CJexDataView::GetAutoViewObjects(bool& fAutoState) const
{
    return Forward([&] { fAutoState = m_pFrame->GetAutoView() == CJexRowsFrame::AutoView::Objects; });
}

bool CJexDataView::GetAutoViewRecords(bool& fAutoState) const
{
    return Forward([&] { fAutoState = m_pFrame->GetAutoView() == CJexRowsFrame::AutoView::Records; });
}

bool CJexDataView::SelectRows(eSelectType eType, CStringView text, int& nActualRowsSelected, bool nFindExact,
                              bool nFindAll)
{
    return CanExecuteCommand() &&
           m_pView->Doors().CmdSelectRows(eType, text, nActualRowsSelected, nFindExact, nFindAll);
}

bool CJexDataView::SelectLinkTemplate(CStringView name)
{
    return IsWindow() && m_pFrame->SelectLinkTemplate(name);
}

bool CJexDataView::SelectLabelTemplate(CStringView name)
{
    return IsWindow() && m_pFrame->SelectLabelTemplate(name);
}

bool CJexDataView::SelectColumn(CStringView column)
{
    return IsWindow() && m_pView->Doors().CmdSelectColumn(column);
}

bool CJexDataView::HasColumn(CStringView numberOrName) const
{
    return IsWindow() && m_pView->Doors().HasColumn(numberOrName);
}

int CJexDataView::RecordRowCount() const
{
    return IsWindow() ? m_pView->Doors().RecordRowCount() : 0;
}

bool CJexDataView::NamesRows(CStringView ranges) const
{
    return IsWindow() && m_pView->Doors().NamesRows(ranges);
}

bool CJexDataView::Sort(CStringView columns, CStringView collation)
{
    return IsWindow() && m_pView->Doors().CmdSort(columns, collation);
}
