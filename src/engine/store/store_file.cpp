// The engine's records in a drawing file. The reader trusts nothing: whatever the engine could not have written is
// refused, by answering false or by the exception of a missing or mistyped member.
#include "engine/records/validation.h"
#include "engine/store/store.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

using nlohmann::json;

// Checked before a table is filled, so a file with another number leaves the store untouched.
constexpr int kVersion = 1;

void Require(bool condition)
{
    if (!condition)
        throw std::runtime_error("damaged link records");
}

// Turns the empty answer of a conversion into a refusal of the file. The move spares a copy, as
// the content of the parameter would otherwise be copied out.
template <class Value>
Value Required(std::optional<Value> value)
{
    if (!value)
        throw std::runtime_error("damaged link records");
    return std::move(*value);
}

// get_ref throws unless the value is an array. Looping over the json value itself would also take
// an object, or treat a single number as a list of one.
const json::array_t& Elements(const json& list)
{
    return list.get_ref<const json::array_t&>();
}

// The library keeps unsigned and signed integers apart, so each is range-checked in its own type
// before the conversion can wrap. Read as std::uint32_t, 4294967296 is refused instead of becoming
// 0, and so is -1; 2.5 is no integer and fails as well.
template <class Integer = std::int64_t>
Integer ReadInteger(const json& number)
{
    Require(number.is_number_unsigned()
                ? std::in_range<Integer>(number.get<std::uint64_t>())
                : number.is_number_integer() && std::in_range<Integer>(number.get<std::int64_t>()));
    return number.get<Integer>();
}

double ReadReal(const json& number)
{
    // Whole numbers pass too, so a height of 2 is as good as 2.5.
    Require(number.is_number());
    return number.get<double>();
}

CString ReadText(const json& text)
{
    return FromUtf8(text.get_ref<const std::string&>());
}

// ---- Paths

json WritePath(const CQelPath& path)
{
    json record{{"source", ToUtf8(path.getName(kQelEnvName))},
                {"catalog", ToUtf8(path.getName(kQelCatName))},
                {"schema", ToUtf8(path.getName(kQelSchemaName))},
                {"table", ToUtf8(path.getName(kQelTableName))}};
    // Written just for paths that reach down to a record name; ReadPath puts an empty name where
    // the member is absent.
    if (path.pathCode() == kQelRecordName)
        record["name"] = ToUtf8(path.getName(kQelRecordName));
    return record;
}

CQelPath ReadPath(const json& record)
{
    return CQelPath(ReadText(record.at("source")), ReadText(record.at("catalog")), ReadText(record.at("schema")),
                    ReadText(record.at("table")), record.contains("name") ? ReadText(record.at("name")) : CString());
}

// ---- Templates, queries and attached tables

json Write(const CQelLTable& linkTemplate)
{
    json record = WritePath(linkTemplate);
    for (const CQelColDsc& column : linkTemplate.getColDsc()) {
        const DBCOLUMNINFO& info = column.info();
        record["keys"].push_back({{"name", ToUtf8(info.name)},
                                  {"type", info.wType},
                                  {"flags", info.dwFlags},
                                  {"size", info.ulColumnSize},
                                  {"precision", info.bPrecision},
                                  {"scale", info.bScale}});
    }
    return record;
}

CQelLTable ReadLinkTemplate(const json& record)
{
    CQelLDsc columns;
    for (const json& key : Elements(record.at("keys"))) {
        // QelMakeColumn may answer with no column, and Required then refuses the whole file.
        columns.push_back(Required(QelMakeColumn(ReadText(key.at("name")), ReadInteger(key.at("type")),
                                                 ReadInteger(key.at("flags")), ReadInteger(key.at("size")),
                                                 ReadInteger(key.at("precision")), ReadInteger(key.at("scale")))));
    }
    return {ReadPath(record), std::move(columns)};
}

json Write(const CQelLLabelDef& labelTemplate)
{
    const CQelLabelProps& properties = labelTemplate.getProps();
    json record = WritePath(labelTemplate);
    // Made an array beforehand, so that a template without columns is written with an empty list;
    // the reader insists on the member and on its being an array.
    record["columns"] = json::array();
    for (const CString& column : labelTemplate.getDaCols().texts())
        record["columns"].push_back(ToUtf8(column));
    record["text"] = ToUtf8(properties.text);
    record["height"] = properties.height;
    record["color"] = properties.color;
    record["offset"] = {properties.offset.x, properties.offset.y};
    record["leader"] = properties.leader;
    return record;
}

CQelLLabelDef ReadLabelTemplate(const json& record)
{
    CQelStringPack columns;
    for (const json& column : Elements(record.at("columns")))
        columns.append(ReadText(column));
    const json::array_t& offset = Elements(record.at("offset"));
    // The size is checked first because indexing the array below is unchecked.
    Require(offset.size() == 2);
    CQelLabelProps properties;
    properties.text = ReadText(record.at("text"));
    properties.height = ReadReal(record.at("height"));
    properties.color = ReadInteger<int>(record.at("color"));
    properties.offset = {ReadReal(offset[0]), ReadReal(offset[1])};
    properties.leader = record.at("leader").get<bool>();
    return {ReadPath(record), columns, properties};
}

json Write(const CQelQuery& query)
{
    const QelQuerySettings& settings = query.GetQuerySettings();
    json record = WritePath(query);
    record["sql"] = ToUtf8(query.GetSQLCommand());
    record["tab"] = settings.tab;
    record["indicateObjects"] = settings.indicateObjects;
    record["indicateRecords"] = settings.indicateRecords;
    return record;
}

CQelQuery ReadQuery(const json& record)
{
    CQelQuery query;
    query.copyFrom(ReadPath(record));
    query.SetSQLCommand(ReadText(record.at("sql")));
    // The flags must be JSON booleans; get throws for 0 or 1.
    query.SetQuerySettings({ReadInteger<int>(record.at("tab")), record.at("indicateObjects").get<bool>(),
                            record.at("indicateRecords").get<bool>()});
    return query;
}

json Write(const CQelATable& table)
{
    return WritePath(table);
}

CQelATable ReadAttachedTable(const json& record)
{
    return CQelATable(ReadPath(record));
}

template <class Record>
json WriteTable(const QelRecordTable<Record>& table)
{
    json list = json::array();
    // Records are written in order of id but without it, and load numbers them afresh: ids 1 and 3
    // come back as 1 and 2. This is why links refer to their templates by name in the file.
    for (const auto& record : table.list())
        list.push_back(Write(*record));
    return list;
}

// One record that load turns down, for being unsound or for repeating a name, makes the whole file
// fail.
template <class Record>
void ReadTable(const json& list, Record (*read)(const json&), QelRecordTable<Record>& table)
{
    for (const json& record : Elements(list))
        Require(table.load(read(record)));
}

// ---- Key values: NULL, integers and texts as themselves; the other kinds as [kind, text], so that no digit is lost.

struct ValueKind {
    const char* name;
    DBTYPE type;
    // Just the variant alternative it holds matters, as WriteValue compares by index; its content
    // is not used.
    QorValue example;
};

const std::array<ValueKind, 6> kValueKinds{{{"real", DBTYPE_R8, 0.0},
                                            {"decimal", DBTYPE_NUMERIC, QorDecimal()},
                                            {"bytes", DBTYPE_BYTES, QorBytes()},
                                            {"date", DBTYPE_DBDATE, DBDATE()},
                                            {"time", DBTYPE_DBTIME, DBTIME()},
                                            {"timestamp", DBTYPE_DBTIMESTAMP, DBTIMESTAMP()}}};

json WriteValue(const QorValue& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return *integer;
    if (const auto* text = std::get_if<CString>(&value))
        return ToUtf8(*text);
    // A date, for instance, holds the same alternative as the example of "date" and becomes an
    // array of that name and its text.
    for (const ValueKind& kind : kValueKinds) {
        if (kind.example.index() == value.index())
            return json::array(
                {kind.name, ToUtf8(kind.type == DBTYPE_R8 ? QorShortestText(value) : QorValueText(value))});
    }
    // What matches no kind is NULL, which ReadValue turns back into an empty value.
    return nullptr;
}

QorValue ReadValue(const json& value)
{
    if (value.is_null())
        return {};
    // A bare number must be an integer. 1.5 is refused here, since reals are written as a pair
    // with their text.
    if (value.is_number())
        return ReadInteger(value);
    if (value.is_string())
        return ReadText(value);
    const json::array_t& pair = Elements(value);
    // On an empty array, at(0) throws before the size is looked at.
    const auto* kind = std::find_if(kValueKinds.begin(), kValueKinds.end(),
                                    [&](const ValueKind& candidate) { return pair.at(0) == candidate.name; });
    // Both conditions come before pair[1] and kind are used: an array of one element has no text,
    // and an unknown kind leaves the end iterator.
    Require(pair.size() == 2 && kind != kValueKinds.end());
    return Required(QorConvert(ReadText(pair[1]), kind->type));
}

// ---- Links

json WriteLink(const QelStore& store, const QelLinkRecord& link)
{
    json record;
    record["object"] = link.object.number();
    // The template must still be in its table, as its name is taken from there.
    record["template"] = ToUtf8(store.linkTemplates.at(link.linkTemplate)->name());
    json& key = record["key"];
    for (const QorValue& value : link.key)
        key.push_back(WriteValue(value));
    if (link.hasLabel()) {
        // Label and label template are written together, and the reader demands both as soon as it
        // sees one.
        record["label"] = link.label.number();
        record["labelTemplate"] = ToUtf8(store.labelTemplates.at(link.labelTemplate)->name());
    }
    if (!link.leader.isNull())
        record["leader"] = link.leader.number();
    return record;
}

// Checks each link against the store and the links read before it. The templates must therefore be
// loaded first, and each answered link put into the store before the next is read, or repeated
// plain links and shared objects would go unnoticed.
class LinkReader {
public:
    explicit LinkReader(const QelStore& store) : m_store(store) {}

    // Objects may have been erased while the engine was not loaded. That does to the link what it would have done then,
    // so there may be none left.
    std::optional<QelLinkRecord> read(const json& record)
    {
        QelLinkRecord link;
        link.object = readObject(record.at("object"));
        link.linkTemplate = m_store.linkTemplates.idOf(ReadText(record.at("template")));
        // The key is read before the test for an erased object, so damage in it is refused even
        // when the link itself is dropped.
        link.key = readKey(record.at("key"), link.linkTemplate);
        if (link.object.isNull())
            return std::nullopt;
        // An object that is already the attached label or leader of an earlier link cannot be
        // linked itself.
        Require(!m_store.linkOfComponent(link.object));
        if (record.contains("label") || record.contains("labelTemplate")) {
            link.label = readLabelPart<YkDbText>(record.at("label"), link.object);
            link.labelTemplate = m_store.labelTemplates.idOf(ReadText(record.at("labelTemplate")));
            Require(link.labelTemplate != 0);
        }
        // The label has been erased, so the link becomes a plain one and a leader in the record is
        // passed over. A free-standing label does not get here, because its object is null as
        // well.
        if (link.labelTemplate != 0 && !link.hasLabel()) {
            link.labelTemplate = 0;
        } else if (record.contains("leader")) {
            link.leader = readLabelPart<YkDbLeader>(record.at("leader"), link.object);
            // A plain link or a free-standing label with a leader is refused. An erased leader is
            // null and passes, which leaves the label without one.
            Require(link.type() == EQelLinkType::AttachedLabel && link.leader != link.object);
        }
        // Labelled links may share object and key, but a plain link that an earlier one already
        // covers is dropped. That can happen without damage, when two links differed just in a
        // label that has since been erased.
        return link.hasLabel() || m_store.findPlainLink(link) == 0 ? std::optional(std::move(link)) : std::nullopt;
    }

private:
    // Null when it has been erased.
    YkDbObjectId readObject(const json& value) const
    {
        const auto number = ReadInteger<std::uint32_t>(value);
        const YkDbObjectId object = m_store.drawing().objectId(number);
        // A null id is accepted if the drawing knows the number as erased; a number it has no
        // record of means damage.
        Require(!object.isNull() || m_store.drawing().wasErased(number));
        return object;
    }

    // It serves one link, and unless it is the linked object, it carries none.
    template <class Shape>
    YkDbObjectId readLabelPart(const json& number, YkDbObjectId linked)
    {
        const YkDbObjectId part = readObject(number);
        if (part.isNull())
            return part;
        // The insertion fails for a part that an earlier link has used, so text 12 cannot be the
        // label of two links. The last condition refuses a part that an earlier link touches; the
        // test in read covers the opposite order, where the part comes first and is linked later.
        Require(m_store.drawing().entity(part)->as<Shape>() != nullptr && m_labelParts.insert(part).second &&
                (part == linked || m_store.linksTouching(part).empty()));
        return part;
    }

    QelKeyValues readKey(const json& values, QelRecordId linkTemplate)
    {
        // idOf answers 0 for an unknown template name; without this test, at would give null
        // below.
        Require(linkTemplate != 0);
        QelKeyValues key;
        for (const json& value : Elements(values))
            key.push_back(ReadValue(value));
        const CQelLDsc& columns = m_store.linkTemplates.at(linkTemplate)->getColDsc();
        // try_emplace builds a converter for the first key of a template, and later keys of that
        // template use the same one. A key that does not convert is refused.
        return Required(m_converters.try_emplace(linkTemplate, columns).first->second.convert(key));
    }

    const QelStore& m_store;
    // By link template, kept for as long as the reader lives.
    std::map<QelRecordId, QelKeyConverter> m_converters;
    // Labels and leaders of the links read so far, free-standing labels included.
    std::unordered_set<YkDbObjectId> m_labelParts;
};

} // namespace

json QelStore::write() const
{
    json records{{"linkTemplates", WriteTable(linkTemplates)},
                 {"labelTemplates", WriteTable(labelTemplates)},
                 {"queries", WriteTable(queries)},
                 {"attachedTables", WriteTable(attachedTables)},
                 {"links", json::array()}};
    json& links = records["links"];
    for (const LinkPointer& link : m_links) {
        // Slots of removed links are skipped, so links too may have other ids after reading.
        if (link)
            links.push_back(WriteLink(*this, *link));
    }
    // With all five lists empty there is nothing to keep, and null says so. The version has to be
    // added after this test, because a number does not count as empty and the test would then fail
    // each time.
    if (std::all_of(records.begin(), records.end(), [](const json& list) { return list.empty(); }))
        return nullptr;
    records["version"] = kVersion;
    return records;
}

// Adds to what the store holds, so it expects a new one. If it throws midway, the records loaded
// up to then remain in the tables.
bool QelStore::read(const json& records)
{
    if (ReadInteger(records.at("version")) != kVersion)
        return false;
    ReadTable(records.at("linkTemplates"), ReadLinkTemplate, linkTemplates);
    ReadTable(records.at("labelTemplates"), ReadLabelTemplate, labelTemplates);
    ReadTable(records.at("queries"), ReadQuery, queries);
    ReadTable(records.at("attachedTables"), ReadAttachedTable, attachedTables);
    // The templates are in place by now, which the reader needs to look them up by name.
    LinkReader reader(*this);
    for (const json& record : Elements(records.at("links"))) {
        if (auto link = reader.read(record))
            putLink(std::ssize(m_links), std::make_shared<const QelLinkRecord>(std::move(*link)));
    }
    return true;
}
