// What CQelCTable::synch found to be out of step between a drawing's links and their table.
#pragma once

#include "engine/links/link_selection.h"

enum EQelSynchType {
    kQelSynchUnreachable = 1, // the table cannot be read; no fix
    kQelSynchRowGone = 2,     // no row has the key; the fix deletes the links to it
    kQelSynchKeyChanged = 3,  // a key column has another type; the fix converts the template and its keys
    kQelSynchKeyGone = 4,     // the table lacks a key column; no fix
};

// One problem. Its diagnostics (errQty, getDiagPar, or all of them through getMore) are the details.
class CQelCSynchEntry : public QelClass<CQelCSynchEntry, kQelCSynchEntry, CQelErr> {
public:
    CQelCSynchEntry(EQelSynchType type, CString message, const CQelPath& path, CQelLLinkSel links, bool fixable);

    EQelSynchType getType() const { return m_type; }
    // Never empty.
    const CString& getMsg() const { return m_strMessage; }
    bool isFixable() const { return m_bFixable; }
    // The link template.
    const CQelPath& getUnsyncPath() const { return m_path; }
    bool isMore() const { return errQty() > 0; }
    // Adds the diagnostics to `more`; false when there are none.
    bool getMore(CQelErr& more) const
    {
        for (int index = 0; index < errQty(); ++index)
            more.errPush(getDiagPar(index));
        return isMore();
    }
    const CQelLLinkSel& getLinkSel() const { return m_links; }
    // Adds the objects concerned.
    void select(CQelDEntSel& objects) const { objects.add(m_links.select()); }

private:
    friend class CQelCSynch;

    EQelSynchType m_type;
    CString m_strMessage;
    CQelPath m_path;
    CQelLLinkSel m_links;
    bool m_bFixable;
    bool m_bMarked = false;
};

// The problems, by position from 0.
class CQelCSynch : public QelClass<CQelCSynch, kQelCSynch> {
public:
    int getQty() const { return static_cast<int>(m_entries.size()); }
    const CQelCSynchEntry& getEntry(int position) const { return m_entries.at(static_cast<size_t>(position)); }

    // Marks or unmarks the entries from `first` up to, but without, `end`.
    void setMark(bool marked, int first, int end);
    // Looks at the table again and fixes those marked, fixable problems that are still there: all of them or, with
    // false, none. Afterwards the entries are those of a new check, none of them marked.
    bool fix();

private:
    friend class CQelCTable;

    void check();
    bool fixMarked(const std::vector<CQelCSynchEntry>& earlier);

    std::weak_ptr<QelStore> m_store;
    std::vector<CString> m_templateNames;
    std::vector<CQelCSynchEntry> m_entries;
};
