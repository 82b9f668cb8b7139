// CQelCTable::exportLinks.
#include "engine/sources/database_system.h"
#include "engine/store/store.h"
#include "engine/system.h"
#include "engine/tables/table.h"
#include "engine/tables/table_reader.h"
#include "engine/upi.h"
#include "platform/base/files.h"
#include "platform/base/resources.h"
#include "res/strings/engine.h"

#include <utility>

namespace {

constexpr CStringView kObjectColumn = u"object_id";

// What is to be written: the object's number, the keys, the fields.
class Records {
public:
    // Gathers the whole export in memory before either exportLinks writes anything. The selection
    // comes by value because filter() narrows it to the template's links. A missing template or
    // column is reported through errPush, and the result is then empty.
    static std::optional<Records> Read(const CQelPath& table, CQelLLinkSel links, const CQelStringPack& fields,
                                       const CQelPath& templatePath)
    {
        const auto reader = QelTableReader::Open(table);
        if (!reader)
            return std::nullopt;
        // A selection with no store of its own is read against the working drawing. Without that
        // one either, the template counts as not found.
        const QelStore* store = links.store() ? links.store() : QelStore::Working();
        const CString& name = templatePath.getName(kQelRecordName);
        const auto linkTemplate = store ? store->linkTemplates.find(name) : nullptr;
        if (!linkTemplate) {
            getQelCSys().errPush(FormatString(IDS_QEL_NO_TEMPLATE, name));
            return std::nullopt;
        }
        links.filter(*linkTemplate);

        Records records(*store, std::move(links), linkTemplate->getColDsc());
        std::vector<CString> read;
        for (const CString& field : fields.texts()) {
            const CQelColDsc* column = reader->findColumn(field);
            if (!column) {
                getQelCSys().errPush(FormatString(IDS_QEL_NO_COLUMN, table.getName(kQelTableName), field));
                return std::nullopt;
            }
            // m_columns starts with the key columns and grows with each accepted field, so a key
            // that is also asked for as a field is not written twice. `read` keeps the accepted
            // names in the same order, which lines the looked-up values up with their columns.
            if (!QelIsKeyColumn(*column, reader->columns(), records.m_columns)) {
                records.m_columns.push_back(*column);
                read.push_back(field);
            }
        }
        auto rows = reader->lookUp(*store, records.m_links.ids(), read);
        if (!rows)
            return std::nullopt;
        records.m_rows = std::move(*rows);
        // Comes last, so that the key test above sees keys and fields alone, and the new name is
        // compared with all of them.
        records.addObjectColumn();
        return records;
    }

    const CQelLDsc& columns() const { return m_columns; }

    // Calls write(record) until it answers false.
    template <class Write>
    bool forEach(Write write) const
    {
        QelRow record;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const auto link = m_pStore->link(m_links.ids()[i]);
            record.assign(1, std::int64_t{link->object.number()});
            record.insert(record.end(), link->key.begin(), link->key.end());
            if (const auto& row = m_rows[i])
                record.insert(record.end(), row->begin(), row->end());
            // A link whose row was not found gives only the object's number and the key. Default
            // values fill the rest, because InsertRecords counts on records of full width: with
            // two key columns and three fields, 3 values grow to 6.
            record.resize(m_columns.size());
            if (!write(record))
                return false;
        }
        return true;
    }

private:
    Records(const QelStore& store, CQelLLinkSel links, CQelLDsc keyColumns)
        : m_pStore(&store), m_links(std::move(links)), m_columns(std::move(keyColumns))
    {
    }

    void addObjectColumn()
    {
        DBCOLUMNINFO info = CQorBigInt().MapQorToColumnInfo();
        // Underscores are added until the name is free: beside a column object_id this one becomes
        // object_id_, and beside both of these object_id__.
        for (info.name = kObjectColumn; QelFindColumn(m_columns, info.name);)
            info.name += u'_';
        m_columns.emplace(m_columns.begin(), std::move(info));
    }

    // Not owned. The store must outlive the records, as forEach reads the links from it.
    const QelStore* m_pStore;
    CQelLLinkSel m_links;
    CQelLDsc m_columns;
    QelTableReader::Rows m_rows;
};

// NULL is nothing between commas, which tells it from the empty text; between blanks both need the quotes.
void AppendLine(std::string& content, const QelRow& record, EQelFileKind kind)
{
    const char16_t separator = kind == kQelCommaSeparated ? u',' : u' ';
    // The array has no terminating zero, so find_first_of below is given its size. A value such as
    // "red oak" stays bare between commas but gets quotes between blanks.
    const std::array special{separator, u'"', u'\r', u'\n', u'\t'};
    CString line;
    for (const QorValue& value : record) {
        const CString text = QorValueText(value);
        const bool quote = text.empty() ? kind == kQelSpaceDelimited || !QorIsNull(value)
                                        : text.find_first_of(special.data(), 0, special.size()) != CString::npos;
        if (&value != record.data())
            line += separator;
        line += quote ? Quoted(text, u'"') : text;
    }
    content += ToUtf8(line);
    content += "\r\n";
}

bool CreateTable(IDBSession& session, const CString& table, const CQelLDsc& columns)
{
    // The name of the timestamp type is asked of the provider; the other columns bring their own
    // type names.
    const CString timestampType(session.GetCapabilities().timestampType);
    std::vector<CString> definitions;
    for (const CQelColDsc& column : columns) {
        const bool timestamp = column.info().wType == DBTYPE_DBTIMESTAMP;
        definitions.push_back(QorDelimit(column.getName()) + u" " + (timestamp ? timestampType : column.typeName()));
    }
    return QelExecute(session, u"CREATE TABLE " + table + u" (" + Join(definitions, u", ") + u")");
}

// Many records go into one statement, which saves a server most of its round trips.
bool InsertRecords(IDBSession& session, const CString& table, const Records& records)
{
    // Counts values, not records. With 7 columns, 128 records make 896 values and 7 more would
    // pass 900, so the batch goes out; with 4 columns a batch holds 225 records.
    constexpr size_t kParametersAtOnce = 900;
    const size_t width = records.columns().size();
    const CString marks = u"(" + Join(std::vector<CString>(width, u"?"), u",") + u")";
    const auto insert = session.CreateCommand();
    size_t preparedFor = 0;
    QelRow pending;
    const auto flush = [&] {
        // The statement depends only on the number of records in it, so full batches share one
        // preparation, and a shorter last batch is prepared anew.
        if (std::exchange(preparedFor, pending.size()) != pending.size()) {
            const CString values = Join(std::vector(pending.size() / width, marks), u",");
            if (!QelCheck(insert->Prepare(u"INSERT INTO " + table + u" VALUES " + values)))
                return false;
        }
        std::int64_t inserted = 0;
        const bool done = QelCheck(insert->Execute(pending, inserted));
        pending.clear();
        return done;
    };
    const bool added = records.forEach([&](const QelRow& record) {
        pending.insert(pending.end(), record.begin(), record.end());
        return pending.size() + width <= kParametersAtOnce || flush();
    });
    // Sends what the last full batch left over. Without records nothing is sent, and the new table
    // stays empty.
    return added && (pending.empty() || flush());
}

bool Refuse(CString reason)
{
    getQelCSys().errPush(std::move(reason));
    return false;
}

} // namespace

bool CQelCTable::exportLinks(const CQelLLinkSel& links, CStringView fileName, EQelFileKind kind,
                             const CQelStringPack& fields, const CQelPath& linkTemplate) const
{
    const auto records = Records::Read(*this, links, fields, linkTemplate);
    if (!records)
        return false;
    QelRow names;
    for (const CQelColDsc& column : records->columns())
        names.emplace_back(column.getName());
    std::string content;
    AppendLine(content, names, kind);
    records->forEach([&](const QelRow& record) {
        AppendLine(content, record, kind);
        return true;
    });
    // The file is touched only now, with the content complete, so a failed read above leaves an
    // existing file as it was.
    const std::error_code error = ReplaceFile(ToPath(fileName), content);
    return !error || Refuse(FormatString(IDS_QEL_CANNOT_WRITE_FILE, fileName, error.message()));
}

bool QelMayBeSameTable(const CQelPath& first, const CQelPath& second)
{
    // The answer leans towards yes, since exportLinks drops its target. A catalog or schema that
    // either path leaves empty is set to kQelAnyName, so that it does not tell the two apart:
    // trees and public.trees may be the same table.
    CQelPath a = first.getTablePath();
    for (const EQelDoNameCode level : {kQelCatName, kQelSchemaName}) {
        if (a.getName(level).empty() || second.getName(level).empty())
            a.setName(level, kQelAnyName);
    }
    return a.isSameTable(second);
}

bool CQelCTable::exportLinks(const CQelLLinkSel& links, const CQelCTable& target, const CQelStringPack& fields,
                             const CQelPath& linkTemplate) const
{
    const auto records = Records::Read(*this, links, fields, linkTemplate);
    const CQelDbSession* session = records ? getDb().connectedSession(target) : nullptr;
    if (!session)
        return false;
    if (QelMayBeSameTable(target, *this))
        return Refuse(LoadString(IDS_QEL_EXPORT_ONTO_SOURCE));

    // Rolling back is the only sure way to get a replaced table back, and it would take the user's edits along.
    const bool wasOpen = qelUpiGetTransactionState(target);
    const bool exists = getDb().checkExist(target);
    if (exists && wasOpen)
        return Refuse(FormatString(IDS_QEL_EXPORT_DURING_EDIT, target.getName(kQelTableName)));

    IDBSession& provider = *session->getProvider();
    const CString table = QelTableSql(provider, target);
    // Each step runs only if the one before it succeeded. `created` is kept apart from the
    // insertion because the cleanup below must know whether there is a new table to drop.
    const bool created = (!exists || QelExecute(provider, u"DROP TABLE IF EXISTS " + table)) &&
                         CreateTable(provider, table, records->columns());
    if (created && InsertRecords(provider, table, *records) && qelUpiEndTransaction(target, wasOpen, true))
        return true;
    // With a transaction already open, the target did not exist before, or the export would have
    // been refused. Dropping it therefore restores the earlier state and leaves the user's edits
    // alone.
    if (created && wasOpen)
        QelExecute(provider, u"DROP TABLE " + table);
    qelUpiEndTransaction(target, wasOpen, false);
    return false;
}
