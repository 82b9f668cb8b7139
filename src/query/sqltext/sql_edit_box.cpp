/*
 * Puts names, operators and values into the SQL text at the caret. The insert methods build an
 * inserter from the present text and selection, which works out the new text and the range it
 * replaces, and InsertText then makes the edit. Drops take the same path.
 */
#include "query/sqltext/sql_edit_box.h"

#include "platform/ui/clipboard.h"
#include "platform/ui/controls/item_list.h"
#include "query/sqltext/sql_inserter.h"

void CJexSqlEditBox::Attach(CWnd& page, int id)
{
    SubclassDlgItem(id, page);
    m_dropTarget.Register(*this);
}

void CJexSqlEditBox::InsertTable(const CString& table)
{
    InsertText(AtCaret().InsertTable(table));
}

void CJexSqlEditBox::InsertField(const CString& table, const CString& field)
{
    InsertText(AtCaret().InsertField(table, field));
}

void CJexSqlEditBox::InsertOperator(const CString& table, const CString& field, const CString& op)
{
    InsertText(AtCaret().InsertOperator(table, field, op));
}

void CJexSqlEditBox::InsertValue(const CString& table, const CString& field, const CString& op, const CString& value,
                                 CJexValueFormatter& formatter)
{
    InsertText(AtCaret().InsertValue(table, field, op, value, formatter));
}

DROPEFFECT CJexSqlEditBox::OnDrop(const CJexTargetObject& payload, CPoint /*point*/)
{
    // Any source but the table list is taken to supply a field of the table selected there;
    // without a selection nothing is inserted.
    if (payload.sourceId == m_tableList.GetDlgCtrlID())
        InsertTable(payload.text);
    else if (m_tableList.GetCurSel() != CItemList::kNone)
        InsertField(m_tableList.GetSelectedText(), payload.text);
    return DROPEFFECT_NONE;
}

CJexSqlInserter CJexSqlEditBox::AtCaret() const
{
    const Selection selection = GetSel();
    return {GetWindowText(), {static_cast<size_t>(selection.start), static_cast<size_t>(selection.end)}};
}

void CJexSqlEditBox::InsertText(const JexSqlInsertion& insertion)
{
    SetClipboardText(insertion.text);
    // ReplaceSel works on the current selection, so the range to be replaced, which the inserter
    // chose, is selected first.
    SetSel(static_cast<int>(insertion.replaced.begin), static_cast<int>(insertion.replaced.end));
    ReplaceSel(insertion.text);
    SetFocus();
}
