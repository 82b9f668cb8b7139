#pragma once

#include "platform/base/text.h"

class CJexRecordset;
class CQelPath;

// What the rows view shows. The record set and the path belong to the data view.
class CJexRowsDoc {
public:
    // Null for none.
    void SetRecordset(CJexRecordset* pRS, const CQelPath* pPath = nullptr);
    CJexRecordset* GetRecordset() const { return m_pRecordset; }
    const CQelPath* GetPath() const { return m_pPath; }
    // The title of the records: the one table in which they can be changed, or else empty.
    const CString& GetQorTable() const { return m_strTableName; }

private:
    CJexRecordset* m_pRecordset = nullptr;
    const CQelPath* m_pPath = nullptr;
    CString m_strTableName;
};
