#pragma once

#include "engine/records/templates.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/dialogs/dialog.h"

class YkApDocument;

// A check list of columns, each with its type and size.
class CColDscListBox : public CCheckListBox {
public:
    CColDscListBox();

    void AddColumn(const CQelColDsc& column, bool ticked);
    CQelLDsc TickedColumns() const;

private:
    void DrawItem(CPainter& painter, const DrawItemInfo& item) override;

    CQelLDsc m_columns; // one for each entry
    int m_nNameWidth;   // in characters
};

// The key-column dialog. OK creates the link template of that name, or updates the one that exists.
// Ends with IDOK only when the template was stored.
class clt : public CYkUiDialog {
public:
    // The key columns of `model`, which may be null, start out ticked.
    clt(const CQelPath& table, const CQelLTable* model, CString name, YkApDocument* document);

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnTicksChanged();

    bool FillColumnList();
    bool Warn(int messageId);

    CQelPath m_table;
    CQelLDsc m_modelKeys;
    CString m_strName;
    YkApDocument* m_pDocument;
    CColDscListBox m_listColumns;
    bool m_bWarnOnce = true;
};
