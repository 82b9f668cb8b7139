#pragma once

#include "platform/grid/grid_pages.h"

class CJexRowsView;

// The preview that takes the rows view's place in the frame.
class CJexPreviewView : public CPreviewView {
public:
    explicit CJexPreviewView(CJexRowsView& ownerView);

    // Removes the preview, and gives the frame its toolbar and rows back.
    void EndPrintPreview();

private:
    void OnPreviewClose();
    void OnPreviewPrint();

    CJexRowsView& m_ownerView;
};

// Prints the rows view's grid, or previews it inside the data view's frame, which is busy meanwhile.
class CJexRowsPrinter : private CPrintable {
public:
    explicit CJexRowsPrinter(CJexRowsView& view);

    void OnFilePrint();
    // Shows the preview, or ends it when it is shown.
    void OnFilePrintPreview();
    bool IsInPreview() const { return m_preview.IsWindow(); }
    // Does nothing unless it is shown.
    void EndPreview();

private:
    CPrintSetup OnPreparePrinting() const override;
    int OnBeginPrinting(const CPrintInfo& info) override;
    bool OnPrint(PrintCanvas& canvas, int page) override;
    void OnEndPrinting() override { m_pages.reset(); }

    void DataViewPrintPreview();
    void OnEndPrintPreview();

    CJexRowsView& m_view;
    std::optional<GridPages> m_pages;
    CJexPreviewView m_preview;
};
