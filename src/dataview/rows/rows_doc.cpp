/*
 * Keeps pointers that it does not own, and a copy of the table's name.
 */
#include "dataview/rows/rows_doc.h"

#include "dataview/records/recordset.h"

void CJexRowsDoc::SetRecordset(CJexRecordset* pRS, const CQelPath* pPath)
{
    m_pRecordset = pRS;
    m_pPath = pPath;
    m_strTableName = pRS != nullptr ? pRS->GetTableName() : CString();
}
