#pragma once

#include "platform/base/text.h"
#include "platform/ui/input.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>

// The state of one command, as its update handler reports it to a menu or a toolbar.
struct CCmdUI {
    int m_nID = 0;
    std::optional<bool> enabled; // unset: leave as it is
    std::optional<bool> checked;

    void Enable(bool enable = true) { enabled = enable; }
    void SetCheck(bool check = true) { checked = check; }
};

// Base of every window and control. The object and its window have separate lives: the window
// comes with Create or SubclassDlgItem and goes with DestroyWindow, with its parent window, or with
// the object. Without a window every operation does nothing and answers an empty value, while
// handlers can be connected at any time. Any handler may destroy its own window and object.
//
// User-interface thread only, except for Post, PostCommand and PostMessage.
class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Makes an empty panel inside parent. Windows created inside a panel fill it from top to bottom.
    bool Create(CWnd& parent, int id = 0);
    // Takes over the control with that id in parent's template.
    bool SubclassDlgItem(int id, CWnd& parent);
    // Runs OnDestroy here and in all windows inside, then removes them. Drops what was posted.
    void DestroyWindow();
    bool IsWindow() const;

    int GetDlgCtrlID() const;
    // The nearest window around this one; for a dialog, its owner.
    CWnd* GetParent() const;
    // The control with that id, or null. The pages of a tab control are not searched.
    CWnd* GetDlgItem(int id);
    // The control with that id as a T, for dialogs that keep no member for it: Item<CListBox>(id).
    // Owned by this window, and without a window of its own when there is no such control.
    template <class T = CWnd>
    T& Item(int id);

    CString GetWindowText() const;
    void SetWindowText(CStringView text);
    void SetToolTip(CStringView text);
    void EnableWindow(bool enable = true);
    // This window's own setting, whatever the windows around it are.
    bool IsWindowEnabled() const;
    void ShowWindow(bool show = true);
    // Really on the screen: shown, inside shown windows.
    bool IsWindowVisible() const;
    void SetFocus();
    // True for the control that gets the keys whenever its top-level window is the active one.
    bool HasFocus() const;
    // Brings the top-level window to the front.
    void SetActiveWindow();

    CRect GetClientRect() const;
    // Places a control that no layout manages, in its parent's client area.
    void MoveWindow(const CRect& rect);
    CPoint ClientToScreen(CPoint point) const;
    void Invalidate();

    // Commands come from buttons (their control id), menus and toolbars. A command is offered to this
    // window and then to those around it, up to the top-level window, until one handles it.
    void MapCommand(int id, std::function<void()> handler);
    void MapUpdateCommand(int id, std::function<void(CCmdUI&)> handler);
    // A window inside this one that is offered every command first, as a frame's view is.
    void SetCommandDelegate(CWnd* delegate);
    bool SendCommand(int id);
    void PostCommand(int id);
    // Asks the first update handler on the command's route.
    CCmdUI QueryCommandState(int id);

    // Messages are for senders that know the window but not its class.
    void MapMessage(int message, std::function<void(const std::any&)> handler);
    void PostMessage(int message, std::any argument = {});

    // Runs work from the event loop, in the order of posting, also while the window is hidden.
    void Post(std::function<void()> work);

    struct Impl; // see platform/ui/qt/bridge.h
    Impl& GetImpl() const { return *m_pImpl; }

protected:
    // The window now exists. Answering false destroys it again and fails the creation.
    virtual bool OnCreate() { return true; }
    // The window is about to go. Not called on an object that is itself being deleted.
    virtual void OnDestroy() {}
    virtual void OnSetFocus() {}
    // Not called when the focus only moves to the control's own popup or to another top-level window.
    virtual void OnKillFocus() {}
    // Called on every window whenever the program falls idle; toolbars refresh their buttons here.
    virtual void OnIdleUpdateCmdUI() {}
    // Runs the mapped handler; false when there is none.
    virtual bool OnCmdMsg(int id);

    // The handlers below answer true to consume the input; false lets the control have it.

    // Sees every key pressed in this window or one inside it, innermost window first, before anything
    // else does: before OnKeyDown, the focus change on Tab, and the default button on Enter.
    virtual bool PreTranslateMessage(const KeyEvent& /*key*/) { return false; }
    virtual bool OnKeyDown(const KeyEvent& /*key*/) { return false; }
    // Follows OnKeyDown for keys that type a printable character.
    virtual bool OnChar(char16_t /*character*/) { return false; }
    // F1 alone, in this window or one inside it.
    virtual bool OnHelpInfo() { return false; }
    virtual bool OnLButtonDown(const MouseEvent& /*mouse*/) { return false; }
    virtual bool OnLButtonUp(const MouseEvent& /*mouse*/) { return false; }
    virtual bool OnLButtonDblClk(const MouseEvent& /*mouse*/) { return false; }
    virtual bool OnRButtonDown(const MouseEvent& /*mouse*/) { return false; }
    virtual bool OnMouseMove(const MouseEvent& /*mouse*/) { return false; }

    // For the control classes of this layer: hooks up a widget that was just attached, before OnCreate.
    virtual void ConnectWidget() {}

private:
    CWnd* FindItem(int id, bool (*isWanted)(const CWnd*)) const;
    CWnd& KeepItem(int id, std::unique_ptr<CWnd> item);

    std::unique_ptr<Impl> m_pImpl;
};

template <class T>
T& CWnd::Item(int id)
{
    CWnd* item = FindItem(id, [](const CWnd* wnd) { return dynamic_cast<const T*>(wnd) != nullptr; });
    return static_cast<T&>(item != nullptr ? *item : KeepItem(id, std::make_unique<T>()));
}
