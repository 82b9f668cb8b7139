#pragma once

#include "platform/base/resources.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs/dialog.h"
#include "res/dialogs/controls.h"
#include "support/ui_driver.h"

#include <gmock/gmock.h>

// The test driver, with the templates and menus of the resources folder beside this file.
class WindowFixture : public testing::Test {
protected:
    ~WindowFixture() override
    {
        AfxGetApp()->onUnattendedMessage = nullptr;
        AfxGetApp()->onHelp = nullptr;
    }

    // Shows a modeless dialog.
    static UiWindow Show(CDialog& dialog)
    {
        EXPECT_TRUE(dialog.IsWindow() || dialog.Create());
        dialog.ShowWindow();
        return UiWindow(dialog);
    }

    void RunUnattended()
    {
        AfxGetApp()->onUnattendedMessage = [this](CStringView text) { m_log.emplace_back(text); };
    }

    // A handler that notes that it ran.
    std::function<void()> Note(const CString& what)
    {
        return [this, what] { m_log.push_back(what); };
    }
    // What was noted since the last call, joined by blanks.
    CString TakeLog() { return Join(std::exchange(m_log, {}), u" "); }

    std::unique_ptr<ResourceLibrary> m_resources = ResourceLibrary::Open(UI_TEST_LIBRARY);
    UiDriver m_ui;
    std::vector<CString> m_log;
};
