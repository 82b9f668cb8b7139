/*
 * Passes a range and a position on to a QProgressBar; without such a widget both calls do nothing.
 */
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
