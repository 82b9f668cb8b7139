#include "platform/ui/controls/progress_ctrl.h"

#include "platform/ui/qt/bridge.h"

#include <QProgressBar>

void CProgressCtrl::SetRange(int lowest, int highest)
{
    if (auto* bar = WidgetAs<QProgressBar>(*this))
        bar->setRange(lowest, highest);
}

void CProgressCtrl::SetPos(int position)
{
    if (auto* bar = WidgetAs<QProgressBar>(*this))
        bar->setValue(position);
}

int CProgressCtrl::GetPos() const
{
    const auto* bar = WidgetAs<QProgressBar>(*this);
    return bar ? bar->value() : 0;
}
