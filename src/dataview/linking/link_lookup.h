#pragma once

#include "host/drawing/object_id.h"
#include "platform/base/text.h"

#include <memory>

class CJexRowsView;
class CQelLLinkSel;
class tagCSelObjKeyValues;

// The rows view's two lookups across the links of the chosen link template. Both do nothing while none is chosen.
class CJexLinkLookup {
public:
    // The view outlives this object.
    explicit CJexLinkLookup(CJexRowsView& view);
    ~CJexLinkLookup();

    // Selects the objects that are linked to the selected rows, and pans or zooms to them. Only the rows that have
    // links stay selected.
    void OnViewLinkedObjects();
    // Finds the rows that are linked to the selected objects, asking for objects if need be. As the options say, the
    // rows are selected and marked among all, or ID_VIEW_ONLY_LINKED_RECORDS is posted.
    void OnViewLinkedRecords();
    // The same for commands of the host. Refused while another drawing is active.
    void CmdViewLinkedObjects(bool fSync);
    void CmdViewLinkedRecords();
    // The automatic form of OnViewLinkedRecords, for a new pick-first set of that many objects.
    void OnPickfirstModified(int sslength);

    // Opens the table again with only the rows that the last lookup found.
    void OnViewOnlyLinkedRecords();
    // A view of only the linked rows gives way to the whole table.
    void OnShowAllRecordsSwitchedOn();
    void OnLinkTemplateRenamed(CStringView oldName, CStringView newName);

private:
    std::optional<CString> ChosenLinkTemplate() const;
    void QelViewLinkedObjects(CStringView linkTemplate);

    // With confirmScan, a long search of the grid needs the user's consent.
    void ViewLinkedRecords(bool confirmScan);
    void QelViewLinkedRecords(CStringView linkTemplate, const YkDbObjectIdArray& objects, bool confirmScan);
    void AutoViewLinkedRecords() { ViewLinkedRecords(false); }
    void RequestOnlyLinkedRecords(CStringView linkTemplate, CQelLLinkSel links, int objectCount);
    // False when nothing was opened.
    bool ViewOnlyLinkedRecords();
    void SelectAllLinkedRecords(const tagCSelObjKeyValues& keys, int objectCount);

    CJexRowsView& m_view;

    // The last request to show only linked rows. The template is kept by name, since it may be erased at any time.
    CString m_strLinkTemplate;
    std::unique_ptr<CQelLLinkSel> m_pLinkSel; // null stands for the whole table
    int m_nObjectCount = 0;
};
