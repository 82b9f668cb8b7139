/*
 * Fills an empty widget with an up and a down arrow and turns their clicks into calls of
 * OnDeltaPos, which the derived class interprets.
 */
#include "platform/ui/controls/spin_button_ctrl.h"

#include "platform/ui/qt/bridge.h"

#include <QToolButton>
#include <QVBoxLayout>

void CSpinButtonCtrl::ConnectWidget()
{
    constexpr QSize kArrowSize(18, 12);
    QWidget* frame = WidgetOf(*this);
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (const int delta : {-1, 1}) {
        auto* arrow = new QToolButton;
        arrow->setArrowType(delta < 0 ? Qt::UpArrow : Qt::DownArrow);
        // Holding an arrow down repeats clicked, and with it OnDeltaPos.
        arrow->setAutoRepeat(true);
        // The keyboard focus stays where it was.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(kArrowSize);
        layout->addWidget(arrow);
        QObject::connect(arrow, &QToolButton::clicked, ConnectionContext(*this), [this, delta] { OnDeltaPos(delta); });
    }
}
