#pragma once

#include "platform/base/text.h"

#include <functional>
#include <memory>

class CWnd;

// What a dialog's Help button asks for.
struct HelpRequest {
    CString prefix;
    CString topic; // the dialog's help tag, or else its dialog name
};

// The window system and its event loop. Exactly one exists, for longer than any window. Without a
// display it runs off screen.
class CWinApp {
public:
    // argc and argv must outlive the object.
    CWinApp(int& argc, char** argv);
    ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Runs the event loop until Quit or until the last window is closed; answers the exit code.
    int Run();
    void Quit(int exitCode = 0);

    // Handles the input and the posted work that is waiting, and returns.
    void PumpMessages();
    // Runs posted work until none is left, then the command update: what the event loop does when it
    // falls idle, for callers that run without it.
    void RunUntilIdle();

    // The owner of dialogs and message boxes that name none. Not owned; may be null.
    CWnd* m_pMainWnd = nullptr;

    std::function<void(const HelpRequest&)> onHelp;

    // While this is set nobody is there to answer: a message box is handed to it and answered OK, or No
    // or Cancel where it asks; popups and the dialogs that wait for a person are cancelled.
    std::function<void(CStringView text)> onUnattendedMessage;
    bool IsUnattended() const { return onUnattendedMessage != nullptr; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

// Null while there is no application.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Shows the wait cursor for as long as it lives. May be nested.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
