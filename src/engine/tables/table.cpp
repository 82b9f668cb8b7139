/*
 * Turns paths into references with attributes, and answers questions about a table by joining two
 * sides: the rows, read through QelTableReader, and the links that the working store keeps for
 * templates on that table. Both ways to select links meet in LinksWhere, which goes through the
 * templates one by one. In these answers nullopt means that the question could not be put, while
 * an empty selection or a false is a real answer.
 */
#include "engine/tables/table.h"

#include "engine/sources/database_system.h"
#include "engine/store/store.h"
#include "engine/system.h"
#include "engine/tables/synch.h"
#include "engine/tables/table_reader.h"
#include "platform/sqlparser/query_nodes.h"

namespace {

int AttributesOf(const CQelPath& path)
{
    CQelCSys& system = getQelCSys();
    const CQelPath* current = system.getCurrent();
    const int attributes = current && current->isSameTable(path) ? kQelAttrCurrent : 0;
    // Opening the table would connect the source, so without a connection the object is left
    // unknown, which is not the same as missing.
    if (!system.isConnected(path))
        return attributes | kQelAttrUnknown;
    const bool isTable = path.pathCode() >= kQelTableName;
    if (isTable && QelTableReader::Open(path))
        return attributes | kQelAttrConnected | kQelAttrExists;
    if (!CQelObj::getDb().checkExist(path))
        return attributes | kQelAttrConnected;
    // A table gets here only after Open failed, so one that exists is marked as unreadable.
    return attributes | kQelAttrConnected | kQelAttrExists | (isTable ? kQelAttrUnreadable : 0);
}

CQelList<CQelLTable> TemplatesOf(const QelStore& store, const CQelCTable& table)
{
    const CString name = table.linkTemplateName();
    // Without a template name the wanted path carries kQelAnyName, so that the templates are
    // chosen by their table alone.
    const CQelPath wanted = table.withName(kQelRecordName, name.empty() ? kQelAnyName : name);
    CQelList<CQelLTable> templates = store.linkTemplates.list();
    std::erase_if(templates, [&](const auto& candidate) { return *candidate != wanted; });
    return templates;
}

std::optional<CQelLLinkSel> LinksWhere(const CQelCTable& table, CStringView condition, const CQorQuerySpec* origin)
{
    const auto reader = QelTableReader::Open(table);
    const QelStore* store = QelStore::Working();
    if (!reader || !store)
        return std::nullopt;
    CQelLLinkSel selection(*store, {});
    for (const auto& linkTemplate : TemplatesOf(*store, table)) {
        auto links = reader->linksWhere(*store, *linkTemplate, condition, origin);
        // One failed template voids the whole result, so that a part of the links is not taken for
        // all. No template at all gives an empty selection instead.
        if (!links)
            return std::nullopt;
        selection.add(CQelLLinkSel(*store, std::move(*links)));
    }
    return selection;
}

} // namespace

bool CQelCRef::init(const CQelPath& path)
{
    if (path.getName(kQelEnvName).empty())
        return false;
    copyFrom(path.withName(kQelRecordName, path.linkTemplateName()));
    // The attributes are worked out from the copied path, so the copy comes first.
    setAttr(AttributesOf(*this));
    return true;
}

bool CQelCTable::init(const CQelPath& path)
{
    return !path.getName(kQelTableName).empty() && CQelCRef::init(path);
}

std::optional<CQelLDsc> CQelCTable::getColList() const
{
    const auto table = QelTableReader::Open(*this);
    return table ? std::optional(table->columns()) : std::nullopt;
}

std::optional<CQelLLinkSel> CQelCTable::getLinkSel(CStringView condition) const
{
    return LinksWhere(*this, condition, nullptr);
}

std::optional<CQelLLinkSel> CQelCTable::getLinkSel(const CQelQuery& query) const
{
    const auto select = query.GetFirstSelect();
    return select ? LinksWhere(*this, select->WhereText(), select.get()) : std::nullopt;
}

std::optional<bool> CQelCTable::hasRow(const CQelLKey& key) const
{
    const auto reader = QelTableReader::Open(*this);
    const auto rows = reader ? reader->lookUpKeys(key.getPath(), {&key.values(), 1}, {}) : std::nullopt;
    // One key was asked for, so there is one entry. No fields were, so a row that was found is an
    // empty list of values, and only has_value() tells it from a missing one.
    return rows ? std::optional(rows->front().has_value()) : std::nullopt;
}

bool CQelCTable::synch(CQelCSynch& result) const
{
    result = {};
    const QelStore* store = QelStore::Working();
    if (!store)
        return false;
    result.m_store = store->weak();
    for (const auto& linkTemplate : TemplatesOf(*store, *this))
        result.m_templateNames.push_back(linkTemplate->name());
    result.check();
    // Tells whether there were templates to check, not whether check() met a problem.
    return !result.m_templateNames.empty();
}
