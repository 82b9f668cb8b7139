#pragma once

#include "host/core/screen.h"
#include "platform/ui/wnd.h"

#include <QMainWindow>
#include <QPointer>

class Canvas;
class CommandPanel;
class HelpWindow;
class QEventLoop;
class QLabel;
class QTabBar;

// Korvane's window: menu bar, drawing tabs, canvas, command line and status bar, with room for bars to dock around
// them. Whatever the person does here becomes a line of the command language.
class MainWindow : public QMainWindow, public Screen {
public:
    MainWindow();
    ~MainWindow() override;

    CWnd& Frame() override { return *m_frame; }
    CWnd& CommandInput() override { return m_commandInput; }
    void Print(CStringView text) override;
    std::optional<CString> Ask(const Prompt& prompt) override;
    std::optional<std::filesystem::path> AskFileToOpen() override;
    std::optional<std::filesystem::path> AskFileToSave(const YkApDocument& document) override;
    SaveChoice AskSaveChanges(const YkApDocument& document) override;
    void RefreshFrame() override;
    void RefreshMenuBar() override;
    void RefreshDrawing() override;
    void RefreshArea(const YkDbExtents& area) override;
    void RefreshView() override;
    void PaintNow() override;
    double AspectRatio() const override;
    void ClearStatusMessage() override;
    bool ShowHelp(CStringView topic) override;
    void Quit() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The prompt that is waiting for the person.
    struct Wait {
        QEventLoop* loop;
        std::optional<CString> answer{};
    };

    void ConnectParts();
    void RefreshTabs();
    void Submit(const std::vector<CString>& lines);
    void RunSubmitted();
    void Answer(std::optional<CString> answer);
    void OnEntered(const CString& text);
    void OnRightClick(QPoint screenPoint);

    QTabBar* m_tabs;
    Canvas* m_canvas;
    CommandPanel* m_commandPanel;
    QLabel* m_stateLabel;
    QLabel* m_pointLabel;
    QPointer<HelpWindow> m_help;
    std::unique_ptr<CWnd> m_frame;
    CWnd m_commandInput;

    Wait* m_wait = nullptr;
    std::vector<CString> m_submitted;
    const YkApDocument* m_shownDocument = nullptr; // only compared
};
