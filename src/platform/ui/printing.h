// Printing and print preview. On paper, as in the preview, one unit is one pixel of the screen.
#pragma once

#include "platform/ui/wnd.h"

struct PrintCanvas; // see platform/ui/qt/print_canvas.h

struct CPrintInfo {
    CRect m_rectDraw; // the printable part of a page
    bool m_bSelectionOnly = false;
};

// What the print dialog starts from.
struct CPrintSetup {
    CString documentName;
    bool offersSelection = false;
};

// Something that can be printed page by page.
class CPrintable {
public:
    virtual ~CPrintable() = default;

    // Before the print dialog opens.
    virtual CPrintSetup OnPreparePrinting() const = 0;
    // Lays out the pages and answers how many there are.
    virtual int OnBeginPrinting(const CPrintInfo& info) = 0;
    // Pages count from 1. Answering false ends the printing.
    virtual bool OnPrint(PrintCanvas& canvas, int page) = 0;
    virtual void OnEndPrinting() = 0;
};

enum class PrintResult { Printed, Cancelled, Failed };

// Runs the system's print dialog, which offers page ranges and a PDF file, and prints.
PrintResult DoPrint(CWnd* owner, CPrintable& printable);

// The buttons of a preview: each sends its id as a command.
constexpr int AFX_ID_PREVIEW_CLOSE = 58112;
constexpr int AFX_ID_PREVIEW_NEXT = 58114;
constexpr int AFX_ID_PREVIEW_PREV = 58115;
constexpr int AFX_ID_PREVIEW_PRINT = 58116;
constexpr int AFX_ID_PREVIEW_ZOOMIN = 58117;
constexpr int AFX_ID_PREVIEW_ZOOMOUT = 58118;

// Shows one page at a time below a row of buttons. It turns the pages and zooms by itself, and leaves the commands
// Print and Close to its owner.
class CPreviewView : public CWnd {
public:
    // Begins the printing of `printable`, which must outlive the window; the printing ends with DestroyWindow.
    bool Create(CWnd& parent, CPrintable& printable);

    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetPageCount() const { return m_nPageCount; }

protected:
    void OnDestroy() override;
    bool PreTranslateMessage(const KeyEvent& key) override;

private:
    class Sheet;

    void ShowPage(int page, int zoomLevel);

    CPrintable* m_pPrintable = nullptr;
    Sheet* m_pSheet = nullptr; // owned by the window
    int m_nPageCount = 0;
    int m_nCurrentPage = 1;
    int m_nZoomLevel = 0;
};
