#pragma once

#include "platform/grid/grid_columns.h"

#include <QLineEdit>

// The box in which a cell's value is typed.
class CellEditor : public QLineEdit {
public:
    explicit CellEditor(QWidget& parent);

    bool IsOpen() const { return m_open; }
    void Open(const GridColumn& column, const CString& value);
    // Answers the text when the editor was open and the text differs from the value it was opened with.
    std::optional<CString> Close();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_open = false;
    QString m_openedWith;
};
