#pragma once

#include "platform/ui/dialogs/dialog.h"

// One page of a tab control. Its OK and Cancel are those of the main dialog.
class CYkUiTabChildDialog : public CYkUiDialog {
public:
    explicit CYkUiTabChildDialog(int templateId) : CYkUiDialog(templateId) {}

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    friend class CYkUiTab;
    bool CreateDialogWindow(CWnd* parent) override;
};

// A tab control (an empty QTabWidget in a template). It does not own the page objects.
class CYkUiTab : public CWnd {
public:
    // Appends the page, makes its window and runs its OnInitDialog.
    bool AddTab(CStringView title, CYkUiTabChildDialog& page);
    int GetTabCount() const;
    // Null for an index outside the tabs.
    CYkUiTabChildDialog* GetTab(int index) const;
    int GetActiveTab() const;
    void SetActiveTab(int index); // raises no event

    // The user switched tabs, and the new one is already active. The handler may switch back.
    std::function<void()> onSelChange;

protected:
    void ConnectWidget() override;

private:
    int m_nPages = 0; // how many were added
};

// A dialog around a tab control, which DoDataExchange binds like any other control.
class CYkUiTabMainDialog : public CYkUiDialog {
public:
    using CYkUiDialog::CYkUiDialog;

    // Exchanges the data of every page too.
    void UpdateData(bool save = true) override;
    // Prefers the active page's help tag.
    void OnDialogHelp() override;

protected:
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages, wherever the focus is.
    bool PreTranslateMessage(const KeyEvent& key) override;
};

// Collects the pages that modules add to a tabbed dialog while it is being built. It owns none of them.
class CZpUiTabExtensionManager {
public:
    CZpUiTabExtensionManager(CYkUiTabMainDialog& dialog, CYkUiTab& tabs) : m_dialog(dialog), m_tabs(tabs) {}

    CYkUiTabMainDialog& GetDialog() const { return m_dialog; }
    bool AddTab(CStringView title, CYkUiTabChildDialog& page) { return m_tabs.AddTab(title, page); }

private:
    CYkUiTabMainDialog& m_dialog;
    CYkUiTab& m_tabs;
};
