#include "platform/ui/dialogs/data_exchange.h"

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/qt/bridge.h"

#include <QComboBox>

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

void DDX_LBString(CDataExchange& dx, int id, CString& text)
{
    Exchange<CListBox>(dx, id, text, &CListBox::GetSelectedText, &CListBox::SelectString);
}

void DDX_CBString(CDataExchange& dx, int id, CString& text)
{
    Exchange<CComboBox>(dx, id, text, &CWnd::GetWindowText, [](CComboBox& combo, const CString& value) {
        if (const auto* widget = WidgetAs<QComboBox>(combo); widget && widget->isEditable())
            combo.SetWindowText(value);
        else
            combo.SelectString(value);
    });
}

void DDX_CBIndex(CDataExchange& dx, int id, int& index)
{
    Exchange<CComboBox>(dx, id, index, &CComboBox::GetCurSel, &CComboBox::SetCurSel);
}
