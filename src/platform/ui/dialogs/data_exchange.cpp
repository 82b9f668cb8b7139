#include "platform/ui/dialogs/data_exchange.h"

#include "platform/ui/controls/button.h"

namespace {

// Moves a value one way or the other. Without the control the value stays as it is.
template <class Control, class Value, class Get, class Set>
void Exchange(CDataExchange& dx, int id, Value& value, Get get, Set set)
{
    if (dx.direction == CDataExchange::Direction::Bind || !dx.dialog.GetDlgItem(id))
        return;
    Control& control = dx.dialog.Item<Control>(id);
    if (dx.direction == CDataExchange::Direction::FromControls)
        value = std::invoke(get, control);
    else
        std::invoke(set, control, value);
}

} // namespace

void DDX_Control(CDataExchange& dx, int id, CWnd& control)
{
    if (!control.IsWindow())
        control.SubclassDlgItem(id, dx.dialog);
}

void DDX_Text(CDataExchange& dx, int id, CString& text)
{
    Exchange<CWnd>(dx, id, text, &CWnd::GetWindowText, &CWnd::SetWindowText);
}

void DDX_Check(CDataExchange& dx, int id, bool& checked)
{
    Exchange<CButton>(dx, id, checked, &CButton::GetCheck, &CButton::SetCheck);
}
