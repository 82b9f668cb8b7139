/*
 * Controls how operations of the rows view enter the drawing and come back. CanExecuteCommand
 * decides whether one may start; RunOperation then activates the drawing, runs it, reports
 * exceptions and closes the data view if the records or the drawing were lost. A
 * HostCommandBracket keeps the view marked as in use while the user works in the drawing, and its
 * destructor cancels a bracket left open. Prompts can outlast the records, so CanGoOn is asked
 * again after each.
 */
#include "dataview/linking/rows_host.h"

#include "dataview/frame/rows_frame.h"
#include "dataview/rows/rows_view.h"
#include "engine/system.h"
#include "host/api/application.h"
#include "host/api/documents.h"
#include "host/api/selection.h"
#include "platform/base/scope_guard.h"
#include "res/strings/data_view.h"
#include "res/strings/linking.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"
#include "shell/script_results.h"

namespace {

bool Refuse(int messageId)
{
    JexDlgMessageBox(nullptr, messageId);
    return false;
}

void FocusMainFrame()
{
    CWnd& mainFrame = *ykedGetKrvnFrame();
    // A disabled window cannot take the focus, so enabling comes first.
    mainFrame.EnableWindow();
    mainFrame.SetFocus();
}

// The host's prompts run with the host's resources; the module's are current again as soon as they return.
template <class Prompt>
auto AskInHost(const Prompt& prompt)
{
    // Made before the switch, so that it captures the module's own library. It also restores that
    // library when the prompt throws.
    const ScopeGuard ContinueKrvnCommand([own = ResourceLibrary::Current()] { ResourceLibrary::SetCurrent(own); });
    ResourceLibrary::SetCurrent(CTemporaryResourceOverride::m_hKrvnResource);
    return prompt();
}

} // namespace

bool CJexRowsHost::IsHostAvailable() const
{
    return m_bCommandLine || m_view.GetDataView().GetKrvnDocument()->isQuiescent();
}

bool CJexRowsHost::CanExecuteCommand() const
{
    // An open bracket sets both of these, so no second operation starts while one is waiting in
    // the drawing.
    if (m_view.GetFrame().IsFrameBusy() || m_view.GetDataView().m_bInUse)
        return Refuse(IDS_DATA_VIEW_BUSY);
    // Must precede IsHostAvailable, which calls through the document pointer.
    if (m_view.GetDataView().GetKrvnDocument() == nullptr)
        return Refuse(IDS_DRAWING_NOT_OPEN);
    if (!IsHostAvailable()) {
        Refuse(IDS_HOST_NOT_QUIESCENT);
        FocusMainFrame();
        return false;
    }
    return m_view.Source().IsLive();
}

bool CJexRowsHost::IsActiveDocumentAssociated() const
{
    const YkApDocument* document = m_view.GetDataView().GetKrvnDocument();
    // Without the null test, a missing document would count as active whenever the host has no
    // current one either.
    if (document != nullptr && document == ykDocManagerPtr()->curDocument())
        return true;
    CJexRowsFrame::SetMessageText(IDS_DRAWING_NOT_ACTIVE);
    return false;
}

bool CJexRowsHost::IsCurrentLayerLocked() const
{
    const YkDbDatabase* drawing = m_view.GetDataView().GetYkDbDatabase();
    const bool locked = drawing != nullptr && drawing->clayer().locked;
    if (locked)
        JexDlgMessageBox(nullptr, IDS_CURRENT_LAYER_LOCKED);
    return locked;
}

bool CJexRowsHost::IsSelectionSetInDrawing() const
{
    const YkApDocument* document = m_view.GetDataView().GetKrvnDocument();
    return document != nullptr && !document->pickfirst().empty();
}

bool CJexRowsHost::ActivateKrvnDoc() const
{
    YkApDocument* document = m_view.GetDataView().GetKrvnDocument();
    // The order matters: the document is made current, then the host is tested, and only then does
    // the engine switch to its database. A failure at one step leaves out the rest.
    return ykDocManagerPtr()->activateDocument(document) && IsHostAvailable() &&
           getQelCSys().setWorkingYkDbDwg(document->database());
}

void CJexRowsHost::RunOperation(const std::function<void()>& operation)
{
    const CTemporaryResourceOverride resources;
    // Failure is set in advance, so an operation that returns early or throws needs no report of
    // its own.
    SetScriptResults(false, 0, 0);
    if (!ActivateKrvnDoc())
        return;
    try {
        // Lives inside the try block, so m_bLinking has its former value again before an error
        // message opens or the data view closes.
        const ScopedValue linking(m_view.m_bLinking, true);
        operation();
    } catch (const CQorException& error) {
        JexDlgMessageBox(nullptr, IDS_OPERATION_FAILED, kDefaultCaption, MB_OK, error.Report());
    } catch (const std::exception& error) {
        JexDlgMessageBox(nullptr, IDS_OPERATION_FAILED, kDefaultCaption, MB_OK, FromUtf8(error.what()));
    }
    // Waits until the operation has ended, since the operation works on the view that would be
    // closed.
    if (!CanGoOn())
        m_view.GetDataView().CloseDataView();
    ReturnToDrawing();
}

bool CJexRowsHost::CanGoOn() const
{
    return m_view.Source().IsLive() && m_view.GetDataView().GetYkDbDatabase() != nullptr;
}

void CJexRowsHost::ReturnToDrawing() const
{
    if (!m_bKeepFocus)
        FocusMainFrame();
}

HostCommandBracket::~HostCommandBracket()
{
    CancelKrvnCommand();
}

bool HostCommandBracket::BeginKrvnCommand(bool bMinimize)
{
    // Nothing is marked before the activation succeeds, so a first call that fails leaves nothing
    // to undo.
    if (!m_view.Host().ActivateKrvnDoc())
        return false;
    m_view.Host().ReturnToDrawing();
    m_view.GetFrame().EnableForSelect(false);
    CJexDataView& bar = m_view.GetDataView();
    bar.m_bInUse = m_bOpen = true;
    if (bMinimize && bar.IsFloating())
        bar.ShowControlBar(false);
    return true;
}

void HostCommandBracket::CompleteKrvnCommand(bool fActivate)
{
    // Closes the bracket before anything else, so a second call, such as the destructor's, finds
    // it closed and does nothing.
    if (!std::exchange(m_bOpen, false))
        return;
    if (fActivate && m_view.Host().CanGoOn()) {
        m_view.GetDataView().Activate();
        m_view.SetActiveWindow();
    }
    // The frame and the bar are released even when the records are gone and activation was left
    // out; otherwise CanExecuteCommand would go on refusing.
    m_view.GetFrame().EnableForSelect(true);
    m_view.GetDataView().m_bInUse = false;
}

void HostCommandBracket::CancelKrvnCommand()
{
    // Tested here as well, so that a completed bracket does not announce a cancellation when it is
    // destroyed.
    if (!m_bOpen)
        return;
    CompleteKrvnCommand(true);
    CJexRowsFrame::SetMessageText(IDS_OPERATION_CANCELLED);
}

std::optional<YkDbObjectIdArray> HostCommandBracket::SelectObjects() const
{
    auto objects = AskInHost([] { return ykedSSGet(YkSelectionMode::PickfirstOrAsk); });
    // An empty set gets a message, while a cancelled prompt holds no set at all and passes on as
    // nothing.
    if (objects && objects->empty()) {
        CJexRowsFrame::SetMessageText(IDS_NO_OBJECT_CHOSEN);
        return std::nullopt;
    }
    return m_view.Host().CanGoOn() ? std::move(objects) : std::nullopt;
}

std::optional<YkGePoint> HostCommandBracket::GetPoint(CStringView prompt) const
{
    const auto point = AskInHost([prompt] { return ykedGetPoint(prompt); });
    return m_view.Host().CanGoOn() ? point : std::nullopt;
}

void SetScriptResults(bool succeeded, int first, int second)
{
    if (getCMDDIA())
        return;
    DBNSUCCESS(succeeded);
    DBN_INTEGER_RESULT(first, 1);
    DBN_INTEGER_RESULT(second, 2);
}
