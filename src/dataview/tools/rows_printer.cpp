/*
 * Prints the rows grid, or shows its pages in a preview inside the frame. Both hand the printer
 * over as a CPrintable, whose callbacks lay out the pages, draw them one by one and drop them at
 * the end. The preview's buttons come back through the owner view's printer, so closing it from
 * there or by the preview command ends in OnEndPrintPreview.
 */
#include "dataview/tools/rows_printer.h"

#include "dataview/command_ids.h"
#include "dataview/frame/rows_frame.h"
#include "dataview/rows/rows_doc.h"
#include "dataview/rows/rows_view.h"
#include "platform/base/scope_guard.h"
#include "res/strings/data_view.h"
#include "shell/messages.h"

CJexPreviewView::CJexPreviewView(CJexRowsView& ownerView, CJexRowsFrame& ownerFrame)
    : m_pOwnerView(&ownerView), m_pOwnerFrame(&ownerFrame)
{
    MapCommand(AFX_ID_PREVIEW_CLOSE, [this] { OnPreviewClose(); });
    MapCommand(AFX_ID_PREVIEW_PRINT, [this] { OnPreviewPrint(); });
}

void CJexPreviewView::EndPrintPreview()
{
    // Only the window goes. The object stays with the printer, which calls Create on it again for
    // the next preview.
    DestroyWindow();
    m_pOwnerFrame->OnSetPreviewMode(false);
}

void CJexPreviewView::OnPreviewClose()
{
    m_pOwnerView->Printer().EndPreview();
}

void CJexPreviewView::OnPreviewPrint()
{
    // Posted, so that the print command runs after the preview is down and the frame is ready
    // again.
    m_pOwnerView->PostCommand(ID_FILE_PRINT);
    OnPreviewClose();
}

CJexRowsPrinter::CJexRowsPrinter(CJexRowsView& view) : m_view(view) {}

void CJexRowsPrinter::OnFilePrint()
{
    if (m_bPrinting || !m_view.GetDataView().CanExecuteCommand())
        return;
    m_view.GetFrame().SetFrameBusy(true, true);
    // The guards unwind in reverse order on every way out: the frame becomes ready while
    // m_bPrinting is still set.
    const ScopedValue printing(m_bPrinting, true);
    const ScopeGuard ready([this] { m_view.GetFrame().SetFrameBusy(false, true); });
    if (DoPrint(&m_view, *this) == PrintResult::Failed && m_view.Source().IsLive())
        JexDlgMessageBox(nullptr, IDS_PRINT_FAILED);
}

CPrintSetup CJexRowsPrinter::OnPreparePrinting() const
{
    return {.documentName = m_view.GetDocument().GetQorTable(), .offersSelection = true};
}

int CJexRowsPrinter::OnBeginPrinting(const CPrintInfo& info)
{
    CJexRowsGrid& grid = m_view.GetGridViewControl();
    grid.EndEdit();
    if (IsPrintInit())
        TermPrint();
    InitPrint(info.m_rectDraw, m_view.GetDocument().GetQorTable(), info.m_bSelectionOnly);
    return m_pages->NumPages();
}

void CJexRowsPrinter::InitPrint(const CRect& page, CStringView title, bool selectionOnly)
{
    m_pages.emplace(m_view.GetGridViewControl(), page, title, selectionOnly);
}

bool CJexRowsPrinter::OnPrint(PrintCanvas& canvas, int page)
{
    // Asked for each page, so a source that closes midway stops the output before the grid is
    // drawn.
    return m_view.Source().IsLive() && m_pages && m_pages->DrawPage(canvas, page);
}

void CJexRowsPrinter::OnFilePrintPreview()
{
    if (IsInPreview())
        EndPreview();
    else if (m_view.GetDataView().CanExecuteCommand())
        DataViewPrintPreview();
}

void CJexRowsPrinter::DataViewPrintPreview()
{
    CJexRowsFrame& frame = m_view.GetFrame();
    frame.SetFrameBusy(true, false);
    frame.OnSetPreviewMode(true);
    m_bInPreview = true;
    if (!m_pPreviewView)
        m_pPreviewView = std::make_unique<CJexPreviewView>(m_view, frame);
    if (m_pPreviewView->Create(frame, *this)) {
        m_pPreviewView->SetFocus();
        return;
    }
    // EndPreview would do nothing here, because IsInPreview wants a window and Create made none.
    OnEndPrintPreview();
    JexDlgMessageBox(nullptr, IDS_PREVIEW_FAILED);
}

void CJexRowsPrinter::EndPreview()
{
    if (IsInPreview())
        OnEndPrintPreview();
}

void CJexRowsPrinter::OnEndPrintPreview()
{
    // Cleared first, so that an EndPreview arriving while the window is destroyed does nothing.
    m_bInPreview = false;
    m_view.GetFrame().SetFrameBusy(false, true);
    m_pPreviewView->EndPrintPreview();
    m_view.GetGridViewControl().SetFocus();
}
