#pragma once

#include "platform/ui/controls/edit.h"
#include "query/dragdrop/drop_target.h"

class CItemList;
class CJexSqlInserter;
class CJexValueFormatter;
struct JexSqlInsertion;

// The SQL tab's text. Besides typing, it takes names, operators and values at the caret (see CJexSqlInserter), and the
// names that are dragged onto it. An insertion can be undone, and stays on the clipboard.
class CJexSqlEditBox : public CEdit, private CJexDropTargetOwner {
public:
    // The selection of the table list is the table of a dropped field.
    explicit CJexSqlEditBox(const CItemList& tableList) : m_tableList(tableList) {}

    void Attach(CWnd& page, int id);

    void InsertTable(const CString& table);
    void InsertField(const CString& table, const CString& field);
    void InsertOperator(const CString& table, const CString& field, const CString& op);
    void InsertValue(const CString& table, const CString& field, const CString& op, const CString& value,
                     CJexValueFormatter& formatter);

private:
    DROPEFFECT OnDrop(const CJexTargetObject& payload, CPoint point) override;
    DROPEFFECT CanDrop(const CJexTargetObject& /*payload*/) const override { return DROPEFFECT_COPY; }

    CJexSqlInserter AtCaret() const;
    void InsertText(const JexSqlInsertion& insertion);

    const CItemList& m_tableList;
    CJexDropTarget m_dropTarget{*this};
};
