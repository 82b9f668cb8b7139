#include "platform/grid/widget/cell_editor.h"

#include "platform/grid/widget/cell_painting.h"
#include "platform/ui/qt/convert.h"

#include <QKeyEvent>

#include <limits>

CellEditor::CellEditor(QWidget& parent) : QLineEdit(&parent)
{
    hide();
}

void CellEditor::Open(const GridColumn& column, const CString& value)
{
    // A stored value may be longer than its column is declared to be, and must not lose its end here.
    const bool limited = column.info.ValueType == ColumnValueType::Character && column.info.MaxEditLength > 0;
    setMaxLength(limited ? std::max(column.info.MaxEditLength, static_cast<int>(value.size()))
                         : std::numeric_limits<int>::max());
    setAlignment(ToQtAlignment(column.alignment));
    m_openedWith = ToQString(value);
    setText(m_openedWith);
    selectAll();
    m_open = true;
    show();
    setFocus();
}

std::optional<CString> CellEditor::Close()
{
    if (!std::exchange(m_open, false))
        return std::nullopt;
    if (window()->focusWidget() == this)
        parentWidget()->setFocus();
    hide();
    return text() != m_openedWith ? std::optional(FromQString(text())) : std::nullopt;
}

// A line of text has its start and end where a document would: Ctrl+Home and Ctrl+End go there too.
void CellEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::MoveToStartOfDocument) || event->matches(QKeySequence::SelectStartOfDocument))
        home(event->matches(QKeySequence::SelectStartOfDocument));
    else if (event->matches(QKeySequence::MoveToEndOfDocument) || event->matches(QKeySequence::SelectEndOfDocument))
        end(event->matches(QKeySequence::SelectEndOfDocument));
    else
        QLineEdit::keyPressEvent(event);
}
