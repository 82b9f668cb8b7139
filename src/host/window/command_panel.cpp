/*
 * Keys typed in the input box pass through an event filter, where HandleKey() turns some of them
 * into an entered line, a callback or a recalled command and leaves the rest to the box. The
 * prompt held in m_prompt decides what Space, Delete, the arrows and quotes mean, so SetPrompt()
 * has to be called whenever the prompt changes. Printed text collects in m_pendingText and reaches
 * the history in one go from the event loop.
 */
#include "host/window/command_panel.h"

#include "host/api/command_stack.h"
#include "platform/provider/data_link.h"
#include "platform/ui/qt/convert.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int kHistoryLines = 2000;

// Wholly in double quotes, inside which a double quote is written twice.
bool IsQuoted(const QString& text)
{
    if (!text.startsWith(u'"'))
        return false;
    // `"a""b"` passes, `"a" b` does not, and a lone quote never enters the loop.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != u'"')
            continue;
        if (i + 1 == text.size())
            return true;
        if (text[++i] != u'"')
            return false;
    }
    return false;
}

// The text must have passed IsQuoted(), which ensures two quotes to cut off. `"a""b"` becomes
// `a"b`.
QString Unquoted(const QString& text)
{
    return text.sliced(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

bool TakesQuotes(YkTextInput input)
{
    return input == YkTextInput::Word || input == YkTextInput::Name;
}

} // namespace

CommandPanel::CommandPanel() : m_history(new QPlainTextEdit), m_label(new QLabel), m_input(new QLineEdit)
{
    m_history->setObjectName(QStringLiteral("history"));
    m_history->setReadOnly(true);
    m_history->setMaximumBlockCount(kHistoryLines);
    m_history->setFocusPolicy(Qt::ClickFocus);
    m_history->setMinimumHeight(fontMetrics().height() * 2);
    m_history->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_label->setObjectName(QStringLiteral("prompt"));
    m_label->setTextFormat(Qt::PlainText);
    // Otherwise a long prompt would set the least width of the whole panel; now it is cut short
    // instead.
    m_label->setMinimumWidth(1);
    m_label->setIndent(4);
    m_input->setObjectName(QStringLiteral("input"));
    // The default limit of QLineEdit would cut off long input.
    m_input->setMaxLength(std::numeric_limits<int>::max());
    m_input->installEventFilter(this);

    auto* row = new QHBoxLayout;
    row->addWidget(m_label);
    row->addWidget(m_input, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_history, 1);
    column->addLayout(row);
    SetPrompt(std::nullopt);
}

QWidget& CommandPanel::Input() const
{
    return *m_input;
}

void CommandPanel::Print(CStringView text)
{
    // Only the first text since the last showing starts the timer; later ones join it. With `this`
    // as its context, the call is dropped if the panel is gone.
    if (m_pendingText.isEmpty())
        QTimer::singleShot(0, this, [this] { ShowPendingText(); });
    m_pendingText += ToQString(text);
}

void CommandPanel::ShowPendingText()
{
    // The last line break waits for the next text, so that the history does not end in an empty line.
    QStringList lines = std::exchange(m_pendingText, {}).split(u'\n');
    // "a\nb\n" shows a and b, and the next showing starts with the line break. Text that ends
    // without one is continued on the same line.
    const bool ended = lines.back().isEmpty();
    if (ended)
        lines.removeLast();
    // The history would drop the earlier lines at once, so they are not inserted.
    if (lines.size() > kHistoryLines)
        lines = lines.last(kHistoryLines);
    QTextCursor end(m_history->document());
    end.movePosition(QTextCursor::End);
    end.insertText((std::exchange(m_lineEnded, ended) ? QStringLiteral("\n") : QString()) + lines.join(u'\n'));
    m_history->verticalScrollBar()->setValue(m_history->verticalScrollBar()->maximum());
}

void CommandPanel::SetPrompt(const std::optional<Prompt>& prompt)
{
    m_prompt = prompt;
    m_label->setText(prompt ? ToQString(prompt->text) : QStringLiteral("Command:"));
    m_input->setText({}); // unlike clear(), this leaves nothing to undo
    // The box is emptied before this, so that a typed password does not appear when the echo
    // returns to normal.
    m_input->setEchoMode(prompt && prompt->input == YkTextInput::Password ? QLineEdit::Password : QLineEdit::Normal);
    const bool gathering = prompt && prompt->kind == Prompt::Kind::Objects;
    m_input->setPlaceholderText(
        gathering ? QStringLiteral("click or drag in the drawing, then right-click or press Enter") : QString());
}

void CommandPanel::Enter()
{
    QString text = m_input->text();
    m_input->setText({});
    if (m_prompt && TakesQuotes(m_prompt->input) && IsQuoted(text))
        text = Unquoted(text);
    // Answers to prompts are not kept for recall, and neither are blank lines, though both are
    // still handed to onEntered.
    if (!m_prompt && !text.trimmed().isEmpty())
        m_commands.append(ToQString(MaskPasswords(FromQString(text))));
    // One past the newest command, so that the next Up brings that one back.
    m_recalled = m_commands.size();
    // Comes last, with the box already empty, because the callback may set a new prompt.
    onEntered(FromQString(text));
}

bool CommandPanel::eventFilter(QObject* /*watched*/, QEvent* event)
{
    // An empty box has no use for Ctrl+Z and the like, so they are left to the menus.
    if (event->type() == QEvent::ShortcutOverride)
        return m_input->text().isEmpty() && static_cast<QKeyEvent*>(event)->modifiers() == Qt::ControlModifier;
    // Answering true keeps the key from the box; any other key goes on to it as usual.
    return event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)->key());
}

bool CommandPanel::HandleKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && BlankEndsInput())) {
        Enter();
    } else if (key == Qt::Key_Escape) {
        m_input->setText({});
        onEscape();
    } else if (key == Qt::Key_Delete && !m_prompt && m_input->text().isEmpty()) {
        onDelete();
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && !m_prompt) {
        Recall(key == Qt::Key_Up ? -1 : 1);
    } else {
        return false;
    }
    return true;
}

bool CommandPanel::BlankEndsInput() const
{
    // The blank itself is not in the box yet, so this is the text before it.
    const QString text = m_input->text();
    if (!m_prompt) // the host's own commands go on with their arguments
        return ykedCommandStack()->lookupCommand(FromQString(text)) != nullptr;
    // After `"a b` a blank belongs to the answer; after `"a b"` it ends it.
    return m_prompt->input == YkTextInput::Word && (!text.startsWith(u'"') || IsQuoted(text));
}

void CommandPanel::Recall(int step)
{
    // The position past the last command is allowed, and value() gives an empty text there. With
    // three commands, Up from 3 shows the third and Down empties the box again.
    m_recalled = std::clamp<qsizetype>(m_recalled + step, 0, m_commands.size());
    m_input->setText(m_commands.value(m_recalled));
}
