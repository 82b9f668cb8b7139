#pragma once

#include "host/core/screen.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The command line: the history above, the prompt and the input box below. Up and Down recall earlier commands.
class CommandPanel : public QWidget {
public:
    CommandPanel();

    // A command line or, while a prompt is set, its answer.
    std::function<void(const CString&)> onEntered;
    std::function<void()> onEscape;
    // The Delete key in the empty box.
    std::function<void()> onDelete;

    QWidget& Input() const;
    void Print(CStringView text);
    // Nothing stands for the command prompt.
    void SetPrompt(const std::optional<Prompt>& prompt);
    // As if Enter were pressed.
    void Enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(int key);
    bool BlankEndsInput() const;
    void Recall(int step);
    void ShowPendingText();

    QPlainTextEdit* m_history;
    QLabel* m_label;
    QLineEdit* m_input;
    std::optional<Prompt> m_prompt;
    QString m_pendingText; // printed, and shown when the host is next idle
    bool m_lineEnded = false;
    QStringList m_commands;
    qsizetype m_recalled = 0;
};
