/*
 * Compares, hashes and converts the values of link keys, finds linked objects by them, and writes
 * them as an SQL condition. Outside values pass through the key columns' types first, so that they
 * can match the stored keys.
 */
#include "engine/links/key_values.h"
#include "engine/store/store.h"

#include <algorithm>

bool QelKeyEqual::operator()(const QelKeyValues& a, const QelKeyValues& b) const
{
    // Keys of different lengths are unequal. Values that differ under == still match when
    // QorCompare finds them equivalent, so QorHash has to give such values the same hash.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const QorValue& x, const QorValue& y) { return x == y || std::is_eq(QorCompare(x, y)); });
}

size_t QelKeyHash::operator()(const QelKeyValues& key) const
{
    constexpr size_t kMultiplier = 1000003;
    size_t hash = 0;
    // The multiplication makes the order count, so (1, 2) and (2, 1) generally hash differently.
    // Overflow just wraps, as size_t is unsigned.
    for (const QorValue& value : key)
        hash = hash * kMultiplier + QorHash(value);
    return hash;
}

std::optional<QelKeyValues> QelKeyConverter::convert(std::span<const QorValue> values)
{
    if (std::ssize(values) != m_row.colCount())
        return std::nullopt;
    QelKeyValues key;
    key.reserve(values.size());
    for (CQorColumn& column : m_row.getQorRow()) {
        // The number of values converted so far is also the index of the next one. The value is
        // read back from the column, to get it in the column's type.
        if (!column.getData()->storeValue(values[key.size()]))
            return std::nullopt;
        key.push_back(column.getData()->Value());
    }
    return key;
}

CQelLKey::CQelLKey(const CQelLTable& linkTemplate)
    : CQelLKey(std::make_shared<const CQelLTable>(linkTemplate), QelKeyValues(linkTemplate.getColDsc().size()))
{
}

CQelLKey::CQelLKey(std::shared_ptr<const CQelLTable> linkTemplate, QelKeyValues values)
    : m_pTemplate(std::move(linkTemplate)), m_values(std::move(values))
{
}

bool CQelLKey::setValues(const QelKeyValues& values)
{
    auto converted = QelKeyConverter(getCols()).convert(values);
    if (converted)
        m_values = std::move(*converted);
    return converted.has_value();
}

CQelDEntSel CQelLKey::getEntSel() const
{
    CQelDEntSel objects;
    if (const QelStore* store = QelStore::Working()) {
        // The template is found by name in the working drawing, because this key holds a template
        // object of its own.
        for (const QelLinkId id : store->linksWithKey(store->linkTemplates.idOf(getPath().name()), m_values))
            objects.add(store->link(id)->object);
    }
    return objects;
}

bool CQelLTable::set(const CQelLKey& key) const
{
    const QelStore* store = QelStore::Working();
    return store && !store->linksWithKey(store->linkTemplates.idOf(name()), key.values()).empty();
}

CQelDbRow::CQelDbRow(const CQelLDsc& columns)
{
    for (const CQelColDsc& column : columns)
        m_row.Add(column.toQorColDsc());
}

bool CQelDbRow::setVal(int position, std::optional<CStringView> text)
{
    // The range is tested before the column is indexed.
    return position >= 0 && position < colCount() &&
           m_row[position].getData()->storeValue(text ? QorValue(CString(*text)) : QorValue());
}

CString CQelDbRow::makeWhere() const
{
    std::vector<CString> terms;
    for (const CQorColumn& column : m_row) {
        const CQorData& data = *column.getData();
        // In SQL, "= NULL" is never true, so a NULL needs its own form.
        terms.push_back(column.Name().ToString() + (data.isNull() ? u" IS NULL" : u" = " + data.SQLLiteral()));
    }
    return Join(terms, u" AND ");
}
