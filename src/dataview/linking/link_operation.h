#pragma once

#include "dataview/linking/row_keys.h"
#include "dataview/linking/rows_host.h"
#include "engine/links/link.h"

// One run of linking or labelling the selected rows; call one of its three operations, inside
// CJexRowsHost::RunOperation. All rows are read before the drawing is touched, and all links are made in one
// transaction. A row or an object that cannot take part is reported and left out; any other failure leaves nothing.
class LinkOperation {
public:
    LinkOperation(CJexRowsView& view, CString linkTemplate, std::optional<CString> labelTemplate = std::nullopt);

    // Links each row to each object that the user selects.
    void QelMakeLinkToObjects();
    // The same, with an attached label for each link.
    void QelMakeLabelToObjects();
    // Asks for a point for each row, and puts a free-standing label there.
    void QelMakeFSLabel();

private:
    struct Row {
        int index;
        CQelLKey key;
        CQelStringPack labelValues;
        bool linked = false;
    };

    bool PickObjects();
    bool ReadRows();
    std::optional<std::vector<int>> FindLabelColumns();
    CQelStringPack ReadLabelValues(int row, const std::vector<int>& columns) const;
    void MsgLinkError(int messageId, int row, int column) const;
    void DropRow(int row, int refusedColumn);

    // makeLinks answers false to have everything taken back.
    void InTransaction(const std::function<bool()>& makeLinks, int summaryId);
    void Finish(int summaryId);

    void LinkObject(size_t position);
    void LabelObject(Row& row, size_t position);
    bool PlaceLabel(Row& row);
    bool MakeLink(Row& row, EQelLinkType type, YkDbObjectId object, YkDbObjectId attachedLabel = {});
    void SkipObject(size_t position, int messageId) const;

    CJexRowsView& m_view;
    CJexRowsGrid& m_grid;
    HostCommandBracket m_bracket;
    CString m_strLinkTemplate;
    std::optional<CString> m_labelTemplateName;
    std::shared_ptr<const CQelLLabelDef> m_pLabelTemplate;
    std::vector<Row> m_rows;
    YkDbObjectIdArray m_objects;
    CQelDEntSel m_linkedObjects;
};
