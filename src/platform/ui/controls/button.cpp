/*
 * Works on any QAbstractButton, so push buttons, check boxes and radio buttons share this code.
 * Without such a widget GetCheck answers false and the setters do nothing.
 */
#include "platform/ui/controls/button.h"

#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

#include <QPushButton>

bool CButton::Create(CStringView caption, CWnd& parent, int id)
{
    auto button = std::make_unique<QPushButton>(ToQString(caption));
    // In a QDialog a push button is auto-default, and Enter could press it.
    button->setAutoDefault(false);
    ConnectButton(*button);
    return CreateWidget(*this, std::move(button), parent, id);
}

bool CButton::GetCheck() const
{
    const auto* button = WidgetAs<QAbstractButton>(*this);
    return button && button->isChecked();
}

void CButton::SetCheck(bool check)
{
    auto* button = WidgetAs<QAbstractButton>(*this);
    if (!button)
        return;
    // Qt refuses to clear the last checked button of an exclusive set.
    const bool exclusive = button->autoExclusive();
    // Exclusivity is lifted only for clearing. When checking, it stays on so that Qt unchecks the
    // others.
    button->setAutoExclusive(exclusive && check);
    button->setChecked(check);
    button->setAutoExclusive(exclusive);
}

void CButton::SetSwatch(COLORREF color)
{
    if (auto* button = WidgetAs<QAbstractButton>(*this)) {
        button->setIcon(ColorSwatch(ToQColor(color), button->iconSize()));
    }
}

void CButton::SetIcon(CStringView iconName)
{
    if (auto* button = WidgetAs<QAbstractButton>(*this))
        button->setIcon(LoadIcon(iconName));
}
