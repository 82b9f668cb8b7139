/*
 * Copies one query state into another, cloning only records that the two do not already share.
 */
#include "dataview/query_info.h"

#include "engine/links/link_selection.h"
#include "engine/records/query.h"

namespace {

template <class Record>
std::shared_ptr<Record> CloneUnlessShared(const std::shared_ptr<Record>& source, const std::shared_ptr<Record>& own)
{
    return source && source != own ? QelClone(*source) : source;
}

} // namespace

void CJexQueryInfo::CopyFrom(const CJexQueryInfo& source)
{
    // Built aside, because the comparisons below still need this object's own pointers.
    CJexQueryInfo copy = source;
    copy.m_pQuery = CloneUnlessShared(source.m_pQuery, m_pQuery);
    copy.m_pLinkSel = CloneUnlessShared(source.m_pLinkSel, m_pLinkSel);
    *this = std::move(copy);
}
