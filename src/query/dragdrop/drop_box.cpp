/*
 * Makes a list box both a drop target and a drag source, whose drags carry the entry's text and
 * the list's control id.
 */
#include "query/dragdrop/drop_box.h"

void CJexDropBox::Attach(CWnd& parent, int id)
{
    SubclassDlgItem(id, parent);
    m_dropTarget.Register(*this);
    onBeginDrag = [this](int index) {
        // An entry too long to be packed starts no drag.
        if (auto data = CJexTargetObject{GetText(index), GetDlgCtrlID()}.Pack())
            DoDragDrop(*this, std::move(*data));
    };
}

DROPEFFECT CJexDropBox::OnDrop(const CJexTargetObject& payload, CPoint /*point*/)
{
    SetCurSel(AddString(payload.text));
    return DROPEFFECT_COPY;
}
