/*
 * Compares a drawing's links with the rows of their table and repairs the problems that were
 * marked. CQelCSynch::check runs a TemplateCheck for each template name, which goes from opening
 * the table through key columns and key types to the rows, and stops at the first stage with
 * findings. fix() checks again, repairs the marked problems that the new check also finds, within
 * one drawing transaction, and then checks once more. ProblemOf matches the findings of two
 * checks, since their entries are different objects. The store is held weakly, and a closed
 * drawing gives no entries.
 */
#include "engine/tables/synch.h"

#include "engine/store/store.h"
#include "engine/system.h"
#include "engine/tables/table_reader.h"
#include "platform/base/resources.h"
#include "res/strings/engine.h"

#include <algorithm>

namespace {

// The template's key columns as the table has them now; it has them all.
CQelLDsc PresentKeyColumns(const QelTableReader& table, const CQelLTable& linkTemplate)
{
    // Callers must first make sure that the key columns are present, as findColumn answers null
    // for a missing one. The template's order is kept, which lets hasKeyTypes compare by index.
    CQelLDsc columns;
    for (const CQelColDsc& key : linkTemplate.getColDsc())
        columns.push_back(*table.findColumn(key.getName()));
    return columns;
}

// The check of one link template. Each step runs only when those before it found nothing.
class TemplateCheck {
public:
    TemplateCheck(const QelStore& store, const CQelLTable& linkTemplate, std::vector<CQelCSynchEntry>& entries)
        : m_store(store), m_template(linkTemplate), m_entries(entries),
          m_links(store.linksOfTemplate(store.linkTemplates.idOf(linkTemplate.name())))
    {
    }

    void run()
    {
        const auto table = QelTableReader::Open(m_template);
        if (!table)
            reportUnreachable();
        else if (hasKeyColumns(*table) && hasKeyTypes(*table))
            checkRows(*table);
    }

private:
    const CString& tableName() const { return m_template.getName(kQelTableName); }

    // The returned reference points into m_entries and holds only until the next entry is added.
    CQelCSynchEntry& report(EQelSynchType type, CString message, std::vector<QelLinkId> links, bool fixable)
    {
        return m_entries.emplace_back(type, std::move(message), m_template, CQelLLinkSel(m_store, std::move(links)),
                                      fixable);
    }

    void reportUnreachable()
    {
        auto& entry =
            report(kQelSynchUnreachable, FormatString(IDS_QEL_SYNCH_UNREACHABLE, tableName()), m_links, false);
        for (const CString& reason : getQelCSys().getRes())
            entry.errPush(reason);
    }

    bool hasKeyColumns(const QelTableReader& table)
    {
        // m_entries may already hold findings for other templates, so its growth tells the result,
        // not whether it is empty.
        const size_t before = m_entries.size();
        for (const CQelColDsc& key : m_template.getColDsc()) {
            if (!table.findColumn(key.getName())) {
                report(kQelSynchKeyGone, FormatString(IDS_QEL_SYNCH_KEY_GONE, tableName(), key.getName()), m_links,
                       false)
                    .errPush(LoadString(IDS_QEL_SYNCH_KEY_GONE_DETAIL));
            }
        }
        return m_entries.size() == before;
    }

    bool hasKeyTypes(const QelTableReader& table)
    {
        const CQelLDsc& stored = m_template.getColDsc();
        const CQelLDsc present = PresentKeyColumns(table, m_template);
        if (present == stored)
            return true;
        QelKeyConverter converter(present);
        // Tries the keys without changing a link. One key that does not convert makes the whole
        // problem unfixable; a template without links is fixable.
        const bool fixable = std::all_of(m_links.begin(), m_links.end(), [&](QelLinkId id) {
            return converter.convert(m_store.link(id)->key).has_value();
        });
        auto& entry =
            report(kQelSynchKeyChanged, FormatString(IDS_QEL_SYNCH_KEY_CHANGED, tableName()), m_links, fixable);
        for (size_t i = 0; i < stored.size(); ++i) {
            if (stored[i] != present[i]) {
                entry.errPush(FormatString(IDS_QEL_SYNCH_TYPE_DETAIL, present[i].getName(), stored[i].typeName(),
                                           present[i].typeName()));
            }
        }
        if (!fixable)
            entry.errPush(LoadString(IDS_QEL_SYNCH_KEYS_UNFIT));
        return false;
    }

    void checkRows(const QelTableReader& table)
    {
        const auto rows = table.lookUp(m_store, m_links, {});
        if (!rows) {
            reportUnreachable();
            return;
        }
        for (size_t i = 0; i < m_links.size(); ++i) {
            // The rows stand in the order of m_links, and an empty one means that the table has no
            // row for that link's key.
            if (!(*rows)[i])
                reportRowGone(m_links[i]);
        }
    }

    // One entry for each key, at its first link.
    void reportRowGone(QelLinkId id)
    {
        const auto link = m_store.link(id);
        const QelStore::LinkSet& links = m_store.linksWithKey(link->linkTemplate, link->key);
        // If links 4, 7 and 9 share a key, this method runs for each of them: 4 reports all three,
        // while 7 and 9 return here.
        if (*links.begin() != id)
            return;
        // Serves only to turn the key into a row, from which makeWhere builds the text of the
        // message.
        QelKeyConverter key(m_template.getColDsc());
        key.convert(link->key);
        report(kQelSynchRowGone, FormatString(IDS_QEL_SYNCH_ROW_GONE, key.row().makeWhere()),
               {links.begin(), links.end()}, true)
            .errPush(FormatString(IDS_QEL_SYNCH_ROW_GONE_DETAIL, links.size()));
    }

    const QelStore& m_store;
    const CQelLTable& m_template;
    std::vector<CQelCSynchEntry>& m_entries;
    std::vector<QelLinkId> m_links;
};

bool ConvertKeys(QelStore& store, const CQelCSynchEntry& entry)
{
    const auto linkTemplate = store.linkTemplates.find(entry.getUnsyncPath().getName(kQelRecordName));
    const auto table = QelTableReader::Open(*linkTemplate);
    const CQelLDsc& keys = linkTemplate->getColDsc();
    // The table is opened anew after the check, so its columns are tested again before
    // PresentKeyColumns dereferences them.
    if (!table ||
        !std::all_of(keys.begin(), keys.end(), [&](const auto& key) { return table->findColumn(key.getName()); }))
        return false;
    const CQelLDsc columns = PresentKeyColumns(*table, *linkTemplate);
    QelKeyConverter converter(columns);
    // The template changes first, then the key of each link. A key that does not convert can stop
    // this halfway, so the caller must not commit after false.
    return store.linkTemplates.replace(linkTemplate->name(), {*linkTemplate, columns}) &&
           QelChangeEach(entry.getLinkSel(), [&](QelStore& /*store*/, QelLinkId id, QelLinkRecord link) {
               auto key = converter.convert(link.key);
               if (!key)
                   return false;
               link.key = std::move(*key);
               store.replaceLink(id, std::move(link));
               return true;
           });
}

// What makes two findings of different checks the same problem: type, template and, for a row, its first link.
using Problem = std::tuple<EQelSynchType, CString, QelLinkId>;

Problem ProblemOf(const CQelCSynchEntry& entry)
{
    // Findings other than gone rows carry 0 in place of a link. If the first link to a gone row
    // was 4 and is now 7, the new finding counts as another problem and is not fixed.
    return {entry.getType(), entry.getUnsyncPath().getName(kQelRecordName),
            entry.getType() == kQelSynchRowGone ? entry.getLinkSel().getId(0) : 0};
}

} // namespace

CQelCSynchEntry::CQelCSynchEntry(EQelSynchType type, CString message, const CQelPath& path, CQelLLinkSel links,
                                 bool fixable)
    : m_type(type), m_strMessage(std::move(message)), m_links(std::move(links)), m_bFixable(fixable)
{
    m_path.copyFrom(path);
}

void CQelCSynch::setMark(bool marked, int first, int end)
{
    // Positions outside the list are cut off: with 3 entries, -2 to 100 reaches 0, 1 and 2. An
    // `end` at or before `first` changes nothing.
    for (int position = std::max(first, 0); position < std::min(end, getQty()); ++position)
        m_entries[static_cast<size_t>(position)].m_bMarked = marked;
}

bool CQelCSynch::fix()
{
    // The marks live in the old entries, so these are taken out before check() clears the list.
    const std::vector<CQelCSynchEntry> earlier = std::move(m_entries);
    check();
    const bool fixed = fixMarked(earlier);
    // Runs after a failed fix too. It can bring up gone rows for the first time, because rows are
    // not checked while a key type differs.
    check();
    return fixed;
}

void CQelCSynch::check()
{
    m_entries.clear();
    const auto store = m_store.lock();
    for (const CString& name : m_templateNames) {
        // A template that is no longer in the drawing is passed over.
        if (const auto linkTemplate = store ? store->linkTemplates.find(name) : nullptr)
            TemplateCheck(*store, *linkTemplate, m_entries).run();
    }
}

bool CQelCSynch::fixMarked(const std::vector<CQelCSynchEntry>& earlier)
{
    const auto store = m_store.lock();
    if (!store)
        return false;
    std::set<Problem> marked;
    for (const CQelCSynchEntry& entry : earlier) {
        // Whether a problem can be fixed is taken from the earlier finding, the one that was
        // marked.
        if (entry.m_bMarked && entry.isFixable())
            marked.insert(ProblemOf(entry));
    }
    YkDbTransaction transaction(store->drawing());
    for (const CQelCSynchEntry& entry : m_entries) {
        // One unreadable table stops the whole fix, even if its entry was not marked.
        if (entry.getType() == kQelSynchUnreachable)
            return false;
        if (!marked.contains(ProblemOf(entry)))
            continue;
        CQelLLinkSel links = entry.getLinkSel();
        if (!(entry.getType() == kQelSynchRowGone ? links.erase() : ConvertKeys(*store, entry)))
            return false;
    }
    // Reached only when every marked problem still present was fixed; the returns in the loop
    // leave without a commit. With nothing marked, no link changes and the answer is true.
    transaction.commit();
    return true;
}
