// The operations on templates, links and queries. Those on labels are in labels/, those on data sources in sources/.
#include "engine/upi.h"

#include "engine/store/store.h"

#include <algorithm>

namespace {

const CString& NameIn(const CQelPath& path)
{
    return path.getName(kQelRecordName);
}

// The record under a free name: its own without the number at its end, and a new number.
template <class Record>
std::optional<Record> CopyUnderFreeName(const QelRecordTable<Record>& table, CStringView name)
{
    const auto original = table.find(name);
    if (!original)
        return std::nullopt;
    Record copy = *original;
    const CString& stem = NameIn(*original);
    // "Pump12" is cut after index 3 and leaves "Pump". A name of digits only leaves an empty stem,
    // as npos + 1 is 0. The stem refers to the original's name, which stays as it is while the
    // copy gets a new one.
    copy.setName(kQelRecordName, table.freeName(stem.substr(0, stem.find_last_not_of(u"0123456789") + 1)));
    return copy;
}

template <class Template>
std::shared_ptr<const Template> Clone(QelRecordTable<Template>& table, const CQelPath& original)
{
    const auto copy = CopyUnderFreeName(table, NameIn(original));
    // Hands out the record that the table now holds, found by its new name, and not the local
    // copy. Null when there is no original or the table does not take the copy.
    return copy && table.add(*copy) ? table.find(copy->name()) : nullptr;
}

template <class Template>
bool PointAt(QelRecordTable<Template>& templates, CStringView name, const CQelPath& table)
{
    const auto original = templates.find(name);
    if (!original)
        return false;
    Template moved = *original;
    // copyFrom also takes over the record name, so the template's own name is put into the path
    // first. Whatever else the template holds, such as its key columns, stays.
    moved.copyFrom(table.withName(kQelRecordName, original->name()));
    return templates.replace(name, std::move(moved));
}

} // namespace

std::shared_ptr<const CQelLTable> qelUpiLpnDsc(CStringView name, YkApDocument* document)
{
    const QelStore* store = QelStore::Of(document);
    // Null stands both for a document without a store and for an unknown name.
    return store ? store->linkTemplates.find(name) : nullptr;
}

bool qelUpiLpnCreate(CStringView name, const CQelPath& table, const CQelLDsc& keyColumns, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    return store && store->linkTemplates.add({table.withName(kQelRecordName, name), keyColumns});
}

bool qelUpiLpnUpdate(CStringView name, const CQelPath& table, const CQelLDsc& keyColumns, YkApDocument* document)
{
    const auto original = qelUpiLpnDsc(name, document);
    if (!original)
        return false;
    // The template was found, so the document has a store.
    QelStore& store = *QelStore::Of(document);
    // The keys of existing links were made for these columns and this table. From the first link
    // on, an update succeeds only if it changes neither, and then nothing is written.
    if (store.hasLinks(store.linkTemplates.idOf(name)))
        return original->isSameTable(table) && original->getColDsc() == keyColumns;
    return store.linkTemplates.replace(name, {table.withName(kQelRecordName, original->name()), keyColumns});
}

bool qelUpiUpdateDatabaseResidentLPN(CStringView name, const CQelPath& table, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    // Unlike qelUpiLpnUpdate this also works for a template with links. Their keys still fit,
    // because the key columns do not change.
    return store && PointAt(store->linkTemplates, name, table);
}

bool qelUpiLpnRename(CStringView name, CStringView newName, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    return store && store->linkTemplates.rename(name, newName);
}

std::shared_ptr<const CQelLTable> qelUpiLpnClone(const CQelPath& linkTemplate, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    return store ? Clone(store->linkTemplates, linkTemplate) : nullptr;
}

bool qelUpiLpnErase(const CQelPath& linkTemplate, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    // Links refer to their template by its id, so a template that still has links is not erased.
    return store && !store->hasLinks(store->linkTemplates.idOf(NameIn(linkTemplate))) &&
           store->linkTemplates.erase(NameIn(linkTemplate));
}

std::shared_ptr<const CQelLLabelDef> qelUpiLabelDsc(CStringView name, YkApDocument* document)
{
    const QelStore* store = QelStore::Of(document);
    return store ? store->labelTemplates.find(name) : nullptr;
}

bool qelUpiLabelCreate(const CQelLLabelDef& labelTemplate, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    // The definition is put together anew from its path, its columns and its properties, the same
    // three parts that an update replaces.
    return store && store->labelTemplates.add({labelTemplate, labelTemplate.getDaCols(), labelTemplate.getProps()});
}

bool qelUpiLabelUpdate(CStringView name, const CQelLabelProps& properties, const CQelStringPack& displayColumns,
                       YkApDocument* document)
{
    const auto original = qelUpiLabelDsc(name, document);
    // The original goes in as the path, so the name and the table stay, and only the columns and
    // properties are replaced. Finding it has shown that there is a store.
    return original && QelStore::Of(document)->labelTemplates.replace(name, {*original, displayColumns, properties});
}

bool qelUpiLabelUpdate(const CQelPath& labelTemplate, const CQelPath& table, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    return store && PointAt(store->labelTemplates, NameIn(labelTemplate), table);
}

bool qelUpiLabelRename(const CQelPath& labelTemplate, CStringView newName, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    return store && store->labelTemplates.rename(NameIn(labelTemplate), newName);
}

std::shared_ptr<const CQelLLabelDef> qelUpiLabelClone(const CQelPath& labelTemplate, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    return store ? Clone(store->labelTemplates, labelTemplate) : nullptr;
}

bool qelUpiLabelErase(CStringView name, YkApDocument* document)
{
    const auto labels = qelUpiLSelFilterByLabelTemplate(name, document);
    // An unknown template gives nullopt and thus false. A known one is erased only while no link
    // has a label of it, and the store is reached through the empty selection.
    return labels && labels->length() == 0 && labels->store()->labelTemplates.erase(name);
}

std::optional<CQelLLinkSel> qelUpiLSelFilterByLinkTemplate(CStringView name, YkApDocument* document)
{
    // Tells an unknown template, which gives nullopt, from one without links, which gives an empty
    // selection. It also makes sure of the store that is used below.
    if (!qelUpiLpnDsc(name, document))
        return std::nullopt;
    const QelStore& store = *QelStore::Of(document);
    return CQelLLinkSel(store, store.linksOfTemplate(store.linkTemplates.idOf(name)));
}

std::optional<CQelLLinkSel> qelUpiLSelFilterByLabelTemplate(CStringView name, YkApDocument* document)
{
    // The same test as for link templates: no such label template is nullopt, and one that labels
    // nothing is an empty selection.
    if (!qelUpiLabelDsc(name, document))
        return std::nullopt;
    const QelStore& store = *QelStore::Of(document);
    return CQelLLinkSel(store, store.labelLinks(store.labelTemplates.idOf(name)));
}

std::optional<CQelLLinkSel> qelUpiLSelFilterByAllLabelTemplate(YkApDocument* document)
{
    const QelStore* store = QelStore::Of(document);
    return store ? std::optional(CQelLLinkSel(*store, store->labelLinks())) : std::nullopt;
}

bool qelUpiLinksDelete(const CQelLLinkSel& links)
{
    return QelChangeEach(links, [](QelStore& store, QelLinkId id, const QelLinkRecord& link) {
        // Settled before the removal, while the record is still there. A link that may not be
        // changed stays, and the false reports it.
        const bool updatable = store.isUpdatable(link);
        if (updatable)
            store.removeLink(id);
        return updatable;
    });
}

bool qelUpiLinkDelete(QelLinkId link, YkApDocument* document)
{
    const QelStore* store = QelStore::Of(document);
    // The link is looked up first, so an unknown id gives false and no selection is made of it.
    return store && store->link(link) && qelUpiLinksDelete(CQelLLinkSel(*store, {link}));
}

std::optional<CQelPath> qelUpiGetTablePath(std::span<const YkDbObjectId> objects)
{
    CQelLLinkSel links;
    links.initByIdArray(objects);
    // Runs only for links that were found, so the store is not touched when none of the objects
    // has one.
    const auto hasLabel = [&](QelLinkId id) { return links.store()->link(id)->hasLabel(); };
    const auto labelled = std::find_if(links.ids().begin(), links.ids().end(), hasLabel);
    // A link with a label goes before the others: if only the third of three has one, position 2
    // is taken. If none has, position 0 is, which yields no key when the selection is empty.
    const auto first =
        links.getPosKey(labelled == links.ids().end() ? 0 : static_cast<int>(labelled - links.ids().begin()));
    return first ? std::optional(first->getPath().getTablePath()) : std::nullopt;
}

std::optional<CQelQuery> qelUpiCloneQuery(CStringView name, YkApDocument* document)
{
    const QelStore* store = QelStore::Of(document);
    // The copy only has its free name and is not added to the store, unlike the clones of
    // templates. Storing it is left to the caller.
    return store ? CopyUnderFreeName(store->queries, name) : std::nullopt;
}

bool qelUpiEraseQuery(CStringView name, YkApDocument* document)
{
    QelStore* store = QelStore::Of(document);
    // No test for links comes first, as there is for templates.
    return store && store->queries.erase(name);
}
