#pragma once

#include "platform/ui/wnd.h"

// The edges of the main window; they can be or-ed.
constexpr unsigned CBRS_ALIGN_LEFT = 0x1;
constexpr unsigned CBRS_ALIGN_RIGHT = 0x2;
constexpr unsigned CBRS_ALIGN_TOP = 0x4;
constexpr unsigned CBRS_ALIGN_BOTTOM = 0x8;
constexpr unsigned CBRS_ALIGN_ANY = 0xF;

// A panel with a title bar that docks at an edge of the main window or floats above it. Its window text is its title,
// and the windows created inside it fill it. Closing only hides it.
//
//     bar.Create(u"Title", *AfxGetMainWnd());
//     bar.SetToolID(kToolId);
//     bar.RestoreControlBar(CBRS_ALIGN_BOTTOM, {0, 0, 533, 288});
class CZpUiDockControlBar : public CWnd {
public:
    CZpUiDockControlBar();
    ~CZpUiDockControlBar() override;

    // Makes the bar, hidden and free to dock anywhere, and runs OnCreate. False when mainFrame is no main window.
    bool Create(CStringView title, CWnd& mainFrame, int id = 0);
    // The edges at which the user may dock it.
    void EnableDocking(unsigned edges);

    // The name under which the bar's place is kept. It is saved when the bar is hidden or goes.
    void SetToolID(CStringView toolId) { m_strToolId = toolId; }
    // Shows the bar at its saved place, or else docked at defaultEdge. Of defaultRect it takes its docked
    // width or height, and its greatest height when it first floats.
    void RestoreControlBar(unsigned defaultEdge, const CRect& defaultRect);
    void SaveControlBar();

    // Use this rather than ShowWindow. Hiding does not ask OnClosing.
    void ShowControlBar(bool show);
    bool IsFloating() const;

    // The bar's own menu, with "Allow Docking" and "Hide". A right click on its title or border opens it too.
    void ShowBarMenu(CPoint screenPoint);

protected:
    // The user pressed the close box or chose "Hide". Answering false keeps the bar on the screen.
    virtual bool OnClosing() { return true; }
    // The bar was shown or hidden, by the program or by the user. Docking and floating do not count.
    virtual void OnShowWindow(bool /*shown*/) {}
    // Posted after the bar has docked or started to float.
    virtual void OnChangedDockedState() {}

private:
    class Dock;

    void OnAllowDock();
    void OnHideBar();

    CString m_strToolId;
    unsigned m_edges = CBRS_ALIGN_ANY;
    bool m_bShown = false;
};

// Saves the place of every bar.
void ZpUiSaveDockingToolPositions();
