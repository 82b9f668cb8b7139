/*
 * Gives QLineEdit and QPlainTextEdit one set of editing methods; each call finds out which of the
 * two it has. Cut and Paste are built from GetSel, ReplaceSel and the clipboard functions, so they
 * behave alike for both. With neither widget, GetSel answers 0, 0.
 */
#include "platform/ui/controls/edit.h"

#include "platform/ui/clipboard.h"
#include "platform/ui/qt/wnd_impl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <climits>

namespace {

constexpr int kBlanksPerTab = 4;

bool IsPaste(QEvent& event)
{
    if (event.type() == QEvent::KeyPress)
        return static_cast<QKeyEvent&>(event).matches(QKeySequence::Paste);
    // On X11 the middle button pastes the selected text when it is released.
    if (event.type() == QEvent::MouseButtonRelease)
        return static_cast<QMouseEvent&>(event).button() == Qt::MiddleButton;
    // The context menu offers Paste, and a drag that is refused on entering cannot be dropped.
    return event.type() == QEvent::ContextMenu || event.type() == QEvent::DragEnter;
}

} // namespace

bool CEdit::Create(CWnd& parent, int id)
{
    auto line = std::make_unique<QLineEdit>();
    // Lifts QLineEdit's default limit of 32767 characters.
    line->setMaxLength(INT_MAX);
    return CreateWidget(*this, std::move(line), parent, id);
}

void CEdit::ConnectWidget()
{
    const auto changed = [this] { Raise(onChange); };
    if (const auto* line = WidgetAs<QLineEdit>(*this)) {
        QObject::connect(line, &QLineEdit::textChanged, ConnectionContext(*this), changed);
    } else if (auto* text = WidgetAs<QPlainTextEdit>(*this)) {
        // Qt wants the distance in pixels: with a blank 7 wide, a tab stop comes every 28.
        text->setTabStopDistance(kBlanksPerTab * text->fontMetrics().horizontalAdvance(u' '));
        QObject::connect(text, &QPlainTextEdit::textChanged, ConnectionContext(*this), changed);
    }
}

CEdit::Selection CEdit::GetSel() const
{
    if (const auto* line = WidgetAs<QLineEdit>(*this)) {
        // Without a selection selectionStart answers -1, so the caret gives both ends.
        if (line->hasSelectedText())
            return {line->selectionStart(), line->selectionEnd()};
        return {line->cursorPosition(), line->cursorPosition()};
    }
    if (const auto* text = WidgetAs<QPlainTextEdit>(*this))
        return {text->textCursor().selectionStart(), text->textCursor().selectionEnd()};
    return {};
}

void CEdit::SetSel(int start, int end)
{
    const int length = static_cast<int>(GetWindowText().size());
    // A negative position means the end and a larger one is cut back: with 5 characters, (0, -1)
    // selects 0 to 5 and (2, 99) selects 2 to 5.
    start = start < 0 ? length : std::min(start, length);
    end = end < 0 ? length : std::min(end, length);
    if (auto* line = WidgetAs<QLineEdit>(*this)) {
        // This also drops the old selection, which is all an empty range needs. If end lies before
        // start, the negative length below leaves the caret at end.
        line->setCursorPosition(start);
        if (start != end)
            line->setSelection(start, end - start);
    } else if (auto* text = WidgetAs<QPlainTextEdit>(*this)) {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
}

void CEdit::ReplaceSel(CStringView text)
{
    if (auto* line = WidgetAs<QLineEdit>(*this))
        line->insert(ToQString(text));
    else if (auto* edit = WidgetAs<QPlainTextEdit>(*this))
        edit->insertPlainText(ToQString(text));
}

void CEdit::Cut()
{
    const auto [start, end] = GetSel();
    if (start == end)
        return;
    // The text must be copied before ReplaceSel removes it.
    SetClipboardText(GetWindowText().substr(start, end - start));
    ReplaceSel({});
}

void CEdit::Paste()
{
    // Inserting an empty text would delete the selection, so an empty clipboard is left alone.
    if (IsWindow() && ClipboardHasText())
        ReplaceSel(GetClipboardText());
}

void CEdit::LimitText(int characters)
{
    if (auto* line = WidgetAs<QLineEdit>(*this))
        line->setMaxLength(characters);
}

void CEdit::DisablePaste()
{
    // The widget is dereferenced, so the window has to exist by now; otherwise nothing is watched.
    if (IsWindow())
        WatchEvents(*this, *WidgetOf(*this), &IsPaste);
}
