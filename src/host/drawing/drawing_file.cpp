/*
 * Turns a drawing into JSON text and back. parse checks nesting and syntax, then lets a Reader
 * fill a new YkDbDatabase in a fixed order: layers, objects, last number, records, since objects
 * look up layers and a store may look up objects. A failed check throws DrawingFile::Error, and
 * the half-filled drawing is dropped. serialize writes the same keys, so a change on one side
 * needs its match on the other.
 */
#include "host/drawing/drawing_file.h"

#include "host/drawing/record_store.h"

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

constexpr std::string_view kFormatName = "korvane-drawing";
constexpr int kMaxNesting = 100;
// Leaves room for ReadObject to add 1 to the last number without overflow.
constexpr std::int64_t kMaxObjectNumber = std::numeric_limits<std::int32_t>::max();

void Require(bool sound, const char* complaint = "the file is damaged")
{
    if (!sound)
        throw DrawingFile::Error(complaint);
}

// The JSON library copies and writes values recursively, so what is nested too deeply must not get in.
bool IsShallow(std::string_view content)
{
    // Counts open brackets outside strings. A backslash within a string skips the next character,
    // so an escaped quote does not end the string. 100 open levels pass; the scan stops at the
    // 101st.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < content.size() && depth <= kMaxNesting; ++i) {
        const char c = content[i];
        if (inString && c == '\\')
            ++i;
        else if (c == '"')
            inString = !inString;
        else if (!inString && (c == '[' || c == '{'))
            ++depth;
        else if (!inString && (c == ']' || c == '}'))
            --depth;
    }
    return depth <= kMaxNesting;
}

// Refuses fractions, even 3.0, which the parser keeps as floating-point. An unsigned value too
// large for std::int64_t turns negative here and fails the lower bound, which no caller sets below
// 0.
std::int64_t ReadInteger(const json& value, std::int64_t least, std::int64_t most)
{
    Require(value.is_number_integer());
    const auto number = value.get<std::int64_t>();
    Require(least <= number && number <= most);
    return number;
}

// Zero passes. For a value that is no number, get throws a json::exception, which parse turns into
// Error.
double ReadSize(const json& value)
{
    const auto size = value.get<double>();
    Require(size >= 0);
    return size;
}

YkGePoint ReadPoint(const json& value)
{
    return {value.at(0).get<double>(), value.at(1).get<double>()};
}

CString ReadText(const json& value)
{
    return FromUtf8(value.get_ref<const std::string&>());
}

// Insists on an array, because a range-for over a json value would also accept an object or a
// single number.
const json::array_t& ReadArray(const json& value)
{
    return value.get_ref<const json::array_t&>();
}

// Puts the value on one line. Invalid UTF-8 is replaced, where dump would otherwise throw and stop
// the save.
std::string Dump(const json& value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

json PointJson(YkGePoint point)
{
    return json::array({point.x, point.y});
}

struct ShapeWriter {
    json& object;

    void operator()(const YkDbLine& line) const { WriteEnds(line.start, line.end); }
    void operator()(const YkDbRectangle& box) const { WriteEnds(box.corner, box.oppositeCorner); }
    // The tail goes into "from" and the tip into "to"; ReadShape maps them back the same way.
    void operator()(const YkDbLeader& leader) const { WriteEnds(leader.tail, leader.tip); }

    void operator()(const YkDbCircle& circle) const
    {
        object["at"] = PointJson(circle.center);
        // ReadSize refuses negative sizes, so the sign is dropped to keep the file readable: a
        // radius of -3 is written as 3.
        object["radius"] = std::abs(circle.radius);
    }

    void operator()(const YkDbText& text) const
    {
        object["at"] = PointJson(text.position);
        object["text"] = ToUtf8(text.text);
        object["height"] = std::abs(text.height);
    }

    void operator()(const YkDbBlockReference& block) const
    {
        json& members = object["members"] = json::array();
        for (const YkDbObjectId member : block.members) {
            // Erased members are left out, as serialize does not write them either and their
            // numbers would find nothing on reading.
            if (ykdbOpenYkDbEntity(member))
                members.push_back(member.number());
        }
    }

    void WriteEnds(YkGePoint from, YkGePoint to) const
    {
        object["from"] = PointJson(from);
        object["to"] = PointJson(to);
    }
};

json ObjectJson(std::uint32_t number, const YkDbEntity& entity)
{
    json object;
    object["id"] = number;
    object["kind"] = ToUtf8(entity.kindName());
    object["layer"] = ToUtf8(entity.layer);
    // ReadObject would refuse a colour outside 1 to 255, so it is left out just like the default:
    // 300 comes back as 7.
    if (entity.color != kYkDefaultColor && entity.color >= 1 && entity.color <= kYkLastColor)
        object["color"] = entity.color;
    if (!entity.visible)
        object["hidden"] = true;
    std::visit(ShapeWriter{object}, entity.shape);
    return object;
}

// Writes a JSON array or object with one element a line, which keeps drawings comparable as text.
class LineWriter {
public:
    explicit LineWriter(std::string& content) : m_content(content) {}

    // std::exchange returns the old separator and stores the next one, so the first element gets a
    // bare line break and later ones a comma before it.
    void Add(const std::string& element) { m_content.append(std::exchange(m_separator, ",\n")).append(element); }

private:
    std::string& m_content;
    const char* m_separator = "\n";
};

} // namespace

class DrawingFile::Reader {
public:
    explicit Reader(YkDbDatabase& drawing) : m_drawing(drawing) {}

    void Read(const json& file)
    {
        // value throws on anything but an object, so is_object has to be asked first. A missing
        // format yields null, which does not equal the name.
        Require(file.is_object() && file.value("format", json()) == kFormatName, "it is not a Korvane drawing");
        // Checked before the rest, so that a newer file is reported as such and not as damaged.
        Require(ReadInteger(file.at("version"), 1, kMaxObjectNumber) <= kVersion,
                "it was written by a newer version of Korvane");
        ReadLayers(file);
        for (const json& object : ReadArray(file.at("objects")))
            ReadObject(object);
        // This may exceed the number of the last object when later ones were erased. With objects
        // up to 5 and a lastId of 8, wasErased(7) is true.
        m_drawing.m_lastNumber = ReadInteger(file.at("lastId"), m_drawing.m_lastNumber, kMaxObjectNumber);
        for (const auto& [application, records] : file.at("records").get_ref<const json::object_t&>())
            ReadRecords(application, records);
    }

private:
    void ReadLayers(const json& file)
    {
        m_drawing.m_layers.clear();
        for (const json& layer : ReadArray(file.at("layers"))) {
            const CString name = ReadText(layer.at("name"));
            // size() is read before the insertion, so each name maps to its index in m_layers. The
            // map ignores case: "Walls" and "WALLS" clash, and the file is refused.
            Require(!name.empty() && m_layerNames.emplace(name, m_layerNames.size()).second);
            m_drawing.m_layers.push_back({name, layer.at("locked").get<bool>()});
        }
        Require(m_layerNames.contains(u"0"));
        m_drawing.m_currentLayer = m_layerNames.at(ReadText(file.at("currentLayer")));
    }

    void ReadObject(const json& object)
    {
        // Numbers have to rise through the file, which rules out duplicates and keeps m_slots in
        // order.
        const auto number = ReadInteger(object.at("id"), m_drawing.m_lastNumber + 1, kMaxObjectNumber);
        YkDbEntity entity{.shape = ReadShape(object),
                          .visible = !object.value("hidden", false),
                          .layer = ReadText(object.at("layer"))};
        Require(m_layerNames.contains(entity.layer));
        if (object.contains("color"))
            entity.color = static_cast<int>(ReadInteger(object.at("color"), 1, kYkLastColor));
        if (entity.as<YkDbBlockReference>())
            Require(m_drawing.appendBlock(number, std::move(entity)) != nullptr);
        else
            m_drawing.append(number, std::move(entity));
    }

    YkDbShape ReadShape(const json& object) const
    {
        const auto& kind = object.at("kind").get_ref<const std::string&>();
        const auto point = [&](const char* name) { return ReadPoint(object.at(name)); };
        if (kind == "line")
            return YkDbLine{point("from"), point("to")};
        if (kind == "circle")
            return YkDbCircle{point("at"), ReadSize(object.at("radius"))};
        if (kind == "rect")
            return YkDbRectangle{point("from"), point("to")};
        if (kind == "text")
            return YkDbText{point("at"), ReadText(object.at("text")), ReadSize(object.at("height"))};
        if (kind == "leader")
            return YkDbLeader{.tip = point("to"), .tail = point("from")};
        Require(kind == "block");
        YkDbBlockReference block;
        // objectId finds only what has been read so far, so a member has to stand before its block
        // in the file.
        for (const json& member : ReadArray(object.at("members")))
            block.members.push_back(m_drawing.objectId(ReadInteger(member, 1, kMaxObjectNumber)));
        return block;
    }

    void ReadRecords(const std::string& application, const json& records)
    {
        constexpr const char* kComplaint = "the records that an application keeps in it are damaged";
        YkDbDatabase::Records& kept = m_drawing.m_records[application];
        kept.store = m_drawing.makeStore(application);
        // Without a store, the records are kept as text, which serialize puts back as it stands.
        if (!kept.store) {
            kept.unread = Dump(records);
            return;
        }
        try {
            // A false result and a std::exception from the store end as the same complaint, since
            // the Error that Require throws is caught here too.
            Require(kept.store->read(records));
        } catch (const std::exception&) {
            throw Error(kComplaint);
        }
    }

    YkDbDatabase& m_drawing;
    std::map<CString, size_t, LessNoCase> m_layerNames;
};

std::unique_ptr<YkDbDatabase> DrawingFile::parse(std::string_view content)
{
    Require(IsShallow(content));
    // With exceptions turned off, a syntax error yields a discarded value, which gets its own
    // message below.
    const json file = json::parse(content, nullptr, false);
    Require(!file.is_discarded(), "it is cut short or is not a Korvane drawing");
    auto drawing = std::make_unique<YkDbDatabase>();
    try {
        Reader(*drawing).Read(file);
    } catch (const json::exception&) {
        Require(false);
    } catch (const std::out_of_range&) {
        // Comes from the map of layer names when the current layer is not listed. The JSON
        // library's own out_of_range derives from json::exception instead.
        Require(false);
    }
    return drawing;
}

std::string DrawingFile::serialize(const YkDbDatabase& drawing)
{
    json layers = json::array();
    for (const YkDbLayer& layer : drawing.layers())
        layers.push_back({{"name", ToUtf8(layer.name)}, {"locked", layer.locked}});

    std::string content = "{\"format\":" + Dump(kFormatName) + ",\"version\":" + Dump(kVersion) +
                          ",\"lastId\":" + Dump(drawing.m_lastNumber) + ",\n\"layers\":" + Dump(layers) +
                          ",\"currentLayer\":" + Dump(ToUtf8(drawing.clayer().name)) + ",\n\"objects\":[";
    LineWriter objects(content);
    // m_slots runs by rising number, the order that ReadObject demands. Erased slots stay in
    // memory for undo but do not enter the file.
    for (const auto& slot : drawing.m_slots) {
        if (slot.state != YkDbDatabase::State::Erased)
            objects.Add(Dump(ObjectJson(slot.number, slot.entity)));
    }

    content += "\n],\n\"records\":{";
    LineWriter applications(content);
    for (const auto& [application, records] : drawing.m_records) {
        const std::string text = records.store ? Dump(records.store->write()) : records.unread;
        if (!text.empty() && text != "null")
            applications.Add(Dump(application) + ":" + text);
    }
    return content + "\n}}\n";
}

// isModified compares against this revision. serialize leaves it alone, so call this once the text
// has been written out.
void DrawingFile::markSaved(YkDbDatabase& drawing)
{
    drawing.m_savedRevision = drawing.m_undo->revision();
}
