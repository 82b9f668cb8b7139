/*
 * Puts the list interface on top of a QComboBox and passes its signals on to the handlers. An
 * editable field can differ from the selected entry, so reading and setting the selection both
 * deal with the text as well as the index.
 */
#include "platform/ui/controls/combo_box.h"

#include "platform/ui/qt/widgets.h"

#include <QAbstractItemView>

bool CComboBox::Create(CWnd& parent, int id)
{
    return CreateWidget(*this, std::make_unique<ComboWidget>(), parent, id);
}

void CComboBox::ConnectWidget()
{
    auto* combo = WidgetAs<QComboBox>(*this);
    if (!combo)
        return;
    QObject* context = ConnectionContext(*this);
    // Qt emits activated for the user's choice only, so SetCurSel raises neither handler.
    // Connections run in the order they are made.
    QObject::connect(combo, &QComboBox::activated, context, [this] { Raise(onSelChange); });
    QObject::connect(combo, &QComboBox::activated, context, [this] { Raise(onSelEndOk); });
    if (combo->isEditable())
        combo->setCompleter(nullptr);
    if (m_ownerDrawHeight)
        OwnerDrawDelegate::Install(*this, *combo->view(), *m_ownerDrawHeight,
                                   std::bind_front(&CComboBox::DrawItem, this));
}

int CComboBox::GetCurSel() const
{
    // A text that was typed over the selected entry is no longer that entry.
    const auto* combo = WidgetAs<QComboBox>(*this);
    return combo && combo->currentText() == combo->itemText(combo->currentIndex()) ? combo->currentIndex() : kNone;
}

void CComboBox::SetCurSel(int index)
{
    if (auto* combo = WidgetAs<QComboBox>(*this)) {
        combo->setCurrentIndex(index);
        // Setting the index that is already current changes nothing in Qt, so text typed over that
        // entry would stay without this.
        combo->setEditText(combo->itemText(index));
    }
}

void CComboBox::OnKillFocus()
{
    Raise(onKillFocus);
}
