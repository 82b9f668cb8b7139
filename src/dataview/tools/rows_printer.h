#pragma once

#include "platform/grid/grid_pages.h"

class CJexRowsFrame;
class CJexRowsView;

// The preview that takes the rows view's place in the frame.
class CJexPreviewView : public CPreviewView {
public:
    CJexPreviewView(CJexRowsView& ownerView, CJexRowsFrame& ownerFrame);

    // Removes the preview, and gives the frame its toolbar and rows back.
    void EndPrintPreview();

private:
    void OnPreviewClose();
    void OnPreviewPrint();

    CJexRowsView* m_pOwnerView;   // prints, and ends the preview
    CJexRowsFrame* m_pOwnerFrame; // holds the preview in place of the rows
};

// Prints the rows view's grid, or previews it inside the data view's frame, which is busy meanwhile.
class CJexRowsPrinter : private CPrintable {
public:
    explicit CJexRowsPrinter(CJexRowsView& view);

    void OnFilePrint();
    // Shows the preview, or ends it when it is shown.
    void OnFilePrintPreview();
    bool IsInPreview() const { return m_bInPreview && m_pPreviewView->IsWindow(); }
    // Does nothing unless it is shown.
    void EndPreview();

private:
    CPrintSetup OnPreparePrinting() const override;
    int OnBeginPrinting(const CPrintInfo& info) override;
    bool OnPrint(PrintCanvas& canvas, int page) override;
    void OnEndPrinting() override { TermPrint(); }

    // The grid's pages, laid out anew for each printing and each preview.
    void InitPrint(const CRect& page, CStringView title, bool selectionOnly);
    bool IsPrintInit() const { return m_pages.has_value(); }
    void TermPrint() { m_pages.reset(); }

    void DataViewPrintPreview();
    void OnEndPrintPreview();

    CJexRowsView& m_view;
    std::optional<GridPages> m_pages;
    bool m_bPrinting = false;
    bool m_bInPreview = false;
    // Made for the first preview and kept, since it is ended by its own buttons.
    std::unique_ptr<CJexPreviewView> m_pPreviewView;
};
