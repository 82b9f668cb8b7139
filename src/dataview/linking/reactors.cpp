/*
 * Keeps the data view in step with its drawing. Template events update the frame's lists, a new
 * pick-first set starts the automatic lookup, and a closing drawing closes the view. Most handlers
 * first check that the event concerns the drawing and table on show, and otherwise do nothing.
 */
#include "dataview/linking/reactors.h"

#include "dataview/frame/rows_frame.h"
#include "dataview/rows/rows_view.h"
#include "engine/system.h"
#include "host/api/selection.h"

namespace {

bool IsShowing(const CJexDataView& bar, const YkDbDatabase* pDwg)
{
    // The null test matters because a bar without a drawing also holds null, and the two would
    // compare equal. ShownTemplate relies on the path being present when this is true.
    return pDwg != nullptr && pDwg == bar.GetYkDbDatabase() && bar.GetPath() != nullptr &&
           bar.GetFrame()->IsWindowVisible();
}

// Null unless the object is a template of the table that the bar shows.
const CQelTemplate* ShownTemplate(const CJexDataView& bar, const YkDbDatabase* pDwg, const CQelObj& object)
{
    const auto* pTemplate = dynamic_cast<const CQelTemplate*>(&object);
    return pTemplate && IsShowing(bar, pDwg) && pTemplate->isSameTable(*bar.GetPath()) ? pTemplate : nullptr;
}

bool IsLinkTemplate(const CQelObj& object)
{
    return object.isA() == kQelLTable;
}

} // namespace

template <class EngineReactor>
CDataViewTemplateReactor<EngineReactor>::CDataViewTemplateReactor(CJexDataView& bar)
    : m_bar(bar), m_attachment(&getQelCSys(), this)
{
}

// The constructor is defined in this source file, so the two instances that the derived reactors
// need are created here.
template class CDataViewTemplateReactor<CQelLinkTemplateReactor>;
template class CDataViewTemplateReactor<CQelLabelTemplateReactor>;

CDataViewEditorReactor::CDataViewEditorReactor(CJexDataView& bar) : m_bar(bar), m_attachment(ykedEditor(), this) {}

CDataViewDocManReactor::CDataViewDocManReactor(CJexDataView& bar) : m_bar(bar), m_attachment(ykDocManagerPtr(), this) {}

CDataViewLongTransactionReactor::CDataViewLongTransactionReactor(CJexDataView& bar)
    : m_bar(bar), m_attachment(ykapLongTransactionManagerPtr(), this)
{
}

void CDataViewEditorReactor::saveComplete(YkDbDatabase* pDwg, CStringView /*pActualName*/)
{
    if (IsShowing(m_bar, pDwg))
        m_bar.GetFrame()->UpdateFrameTitle();
}

void CDataViewLongTransactionReactor::beginCheckOut(const YkDbLongTransaction& transaction)
{
    if (transaction.type() != YkDbLongTransaction::kReferenceEdit || transaction.document() != m_bar.GetKrvnDocument())
        return;
    m_pEdited = transaction.document();
    m_bar.EnableWindow(false);
}

void CDataViewLongTransactionReactor::endCheckIn(const YkDbLongTransaction& transaction)
{
    // Also reached when a transaction is aborted. The comparison keeps the end of some other
    // document's transaction from enabling the bar too early.
    if (transaction.document() != m_pEdited)
        return;
    m_pEdited = nullptr;
    m_bar.EnableWindow();
}

void CJexDataView::onAppendedQelObj(const YkDbDatabase* pDwg, const CQelObj& object)
{
    if (const CQelTemplate* pTemplate = ShownTemplate(*this, pDwg, object))
        m_pFrame->AddLinkOrLabelTemplate(IsLinkTemplate(object), pTemplate->name(), false);
}

void CJexDataView::onDestroyedQelObj(const YkDbDatabase* pDwg, const CQelObj& object)
{
    if (const CQelTemplate* pTemplate = ShownTemplate(*this, pDwg, object))
        m_pFrame->DeleteLinkOrLabelTemplate(IsLinkTemplate(object), pTemplate->name());
}

void CJexDataView::onModifiedQelObj(const YkDbDatabase* pDwg, const CQelObj& before, const CQelObj& after)
{
    const CQelTemplate* pOld = ShownTemplate(*this, pDwg, before);
    const CQelTemplate* pNew = ShownTemplate(*this, pDwg, after);
    // Both calls below check the table again, so a template that moved away is just deleted from
    // the list, and one that moved here is just added. If neither state belongs to the shown
    // table, both do nothing.
    if (!pOld || !pNew) {
        // It may have been pointed at another table, or at this one.
        onDestroyedQelObj(pDwg, before);
        onAppendedQelObj(pDwg, after);
        return;
    }
    m_pFrame->ModifyLinkOrLabelTemplate(IsLinkTemplate(before), pOld->name(), pNew->name());
    if (IsLinkTemplate(before))
        m_pView->Lookup().OnLinkTemplateRenamed(pOld->name(), pNew->name());
}

void CJexDataView::onPickfirstModified()
{
    const YkApDocument* current = ykDocManagerPtr()->curDocument();
    // An emptied pick-first set is passed on as 0, which clears the grid's selection.
    if (current && IsShowing(*this, current->database()) && CanExecuteCommand() && m_pFrame->IsAutoRecordsOn())
        m_pView->Lookup().OnPickfirstModified(static_cast<int>(ykedSSGetFirst().size()));
}

void CJexDataView::onDocumentToBeDestroyed(const YkDbDatabase* pDwg)
{
    if (pDwg != m_pDwg)
        return;
    // The view is closed while m_pDwg still names the drawing; the pointer is cleared afterwards,
    // before the drawing goes away.
    CloseDataView();
    m_pDwg = nullptr;
}
