// writeSesBuf and readSesBuf. A record starts with its class id and the version of this form; a text is a nested list
// of its pieces, and a list of anything is a nested list of its elements.
#include "engine/records/validation.h"

namespace {

// The reader accepts exactly this number, so raising it makes it refuse lists written before.
constexpr std::int16_t kVersion = 1;
constexpr size_t kPieceLength = 1000;

class Writer {
public:
    // The names go out here, right after the header, so a writeSesBuf adds just the fields of its
    // own class.
    Writer(CQelResBuf& items, const CQelStringPack& record) : m_items(items)
    {
        Long(record.isA());
        Short(kVersion);
        Texts(record.texts());
    }

    void Short(int number) { m_items.push_back({kQelResShort, static_cast<std::int16_t>(number)}); }
    void Long(std::int64_t number) { m_items.push_back({kQelResLong, static_cast<std::int32_t>(number)}); }
    void Real(double number) { m_items.push_back({kQelResReal, number}); }
    void Point(YkGePoint point) { m_items.push_back({kQelResPoint, QelResPoint{point.x, point.y, 0}}); }
    void Begin() { m_items.push_back({kQelResListBegin}); }
    void End() { m_items.push_back({kQelResListEnd}); }

    // A text of 2,500 characters normally becomes pieces of 1,000, 1,000 and 500. An empty one
    // becomes a begin and an end with nothing between, so it still holds its place in the order.
    void Text(CStringView text)
    {
        Begin();
        while (!text.empty()) {
            CStringView piece = text.substr(0, kPieceLength);
            // A cut inside a surrogate pair would leave broken UTF-16 in both pieces, so the first
            // half moves on to the next piece and this one has 999 characters. The last piece is
            // not cut, so it stays whole.
            if (piece.size() < text.size() && IsHighSurrogate(piece.back()))
                piece.remove_suffix(1);
            m_items.push_back({kQelResString, CString(piece)});
            text.remove_prefix(piece.size());
        }
        End();
    }

    void Texts(const std::vector<CString>& texts)
    {
        Begin();
        for (const CString& text : texts)
            Text(text);
        End();
    }

private:
    static bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }

    CQelResBuf& m_items;
};

// After the first item that is not as expected, everything reads as empty and IsComplete is false.
class Reader {
public:
    // Keeps a view of the items, not a copy, so the list must outlive the reader. The class id has
    // to match exactly.
    Reader(const CQelResBuf& items, EQelClassId classId) : m_rest(items)
    {
        if (Long() != classId || Short() != kVersion)
            Fail();
    }

    int Short() { return Take<std::int16_t>(kQelResShort); }
    int Long() { return Take<std::int32_t>(kQelResLong); }
    double Real() { return Take<double>(kQelResReal); }
    YkGePoint Point()
    {
        const auto point = Take<QelResPoint>(kQelResPoint);
        return {point[0], point[1]};
    }

    template <class ReadElement>
    void List(ReadElement readElement)
    {
        Take<std::monostate>(kQelResListBegin);
        // Ends on malformed input too: readElement must take at least one item or fail, and Fail
        // empties the rest. A missing end mark then fails in the Take below.
        while (!m_rest.empty() && m_rest.front().type != kQelResListEnd)
            readElement();
        Take<std::monostate>(kQelResListEnd);
    }

    CString Text()
    {
        CString text;
        List([&] { text += Take<CString>(kQelResString); });
        return text;
    }

    std::vector<CString> Texts()
    {
        std::vector<CString> texts;
        List([&] { texts.push_back(Text()); });
        return texts;
    }

    CQelPath Path()
    {
        const CQelStringPack names = Texts();
        // Fewer than five names are accepted, since get answers with an empty text for the others;
        // a sixth would have no level.
        if (names.qty() > kQelRecordName)
            Fail();
        return CQelPath(names.get(0), names.get(1), names.get(2), names.get(3), names.get(4));
    }

    void Fail()
    {
        // Emptying the rest stops any open List and makes later reads fail as well, so callers can
        // read on without checks and ask once at the end.
        m_failed = true;
        m_rest = {};
    }
    // The flag is needed because a failed reader has no items left either. Items left over after
    // the last field also count against the list.
    bool IsComplete() const { return !m_failed && m_rest.empty(); }

    // Gives `target` the record that was read, when all went well.
    template <class Record>
    bool Finish(Record read, Record& target) const
    {
        if (!IsComplete() || !QelIsSound(read))
            return false;
        target = std::move(read);
        return true;
    }

private:
    template <class Value>
    Value Take(EQelResType type)
    {
        // Type and held value are checked separately, as an item can name one type and hold
        // another. It is used up only when both fit.
        const bool expected = !m_rest.empty() && m_rest.front().type == type;
        const Value* value = expected ? std::get_if<Value>(&m_rest.front().value) : nullptr;
        if (!value) {
            Fail();
            return {};
        }
        m_rest = m_rest.subspan(1);
        return *value;
    }

    std::span<const QelResItem> m_rest;
    bool m_failed = false;
};

} // namespace

void CQelStringPack::writeSesBuf(CQelResBuf& items) const
{
    Writer(items, *this);
}

bool CQelStringPack::readSesBuf(const CQelResBuf& items)
{
    Reader reader(items, isA());
    std::vector<CString> texts = reader.Texts();
    if (reader.IsComplete())
        m_texts = std::move(texts);
    return reader.IsComplete();
}

void CQelLTable::writeSesBuf(CQelResBuf& items) const
{
    Writer writer(items, *this);
    writer.Begin();
    for (const CQelColDsc& column : m_keyColumns) {
        const DBCOLUMNINFO& info = column.info();
        writer.Text(info.name);
        writer.Long(info.wType);
        writer.Long(info.dwFlags);
        writer.Long(static_cast<std::int64_t>(info.ulColumnSize));
        writer.Short(info.bPrecision);
        writer.Short(info.bScale);
    }
    writer.End();
}

bool CQelLTable::readSesBuf(const CQelResBuf& items)
{
    Reader reader(items, isA());
    const CQelPath path = reader.Path();
    CQelLDsc columns;
    reader.List([&] {
        // Each value is read in a statement of its own: C++ leaves the evaluation order of
        // function arguments open, and the items must be taken as they were written.
        CString name = reader.Text();
        const int type = reader.Long();
        const int flags = reader.Long();
        const int size = reader.Long();
        const int precision = reader.Short();
        const int scale = reader.Short();
        // A column that cannot be made fails the whole list, rather than give a template with one
        // key column fewer.
        if (auto column = QelMakeColumn(std::move(name), type, flags, size, precision, scale))
            columns.push_back(std::move(*column));
        else
            reader.Fail();
    });
    return reader.Finish(CQelLTable(path, std::move(columns)), *this);
}

void CQelLLabelDef::writeSesBuf(CQelResBuf& items) const
{
    Writer writer(items, *this);
    writer.Texts(m_displayColumns.texts());
    writer.Text(m_properties.text);
    writer.Real(m_properties.height);
    writer.Short(m_properties.color);
    writer.Point(m_properties.offset);
    writer.Short(m_properties.leader ? 1 : 0);
}

bool CQelLLabelDef::readSesBuf(const CQelResBuf& items)
{
    Reader reader(items, isA());
    const CQelPath path = reader.Path();
    const CQelStringPack columns = reader.Texts();
    // Initialisers in braces run from left to right, so the items are taken in the order of
    // writeSesBuf. Designators must also follow the member order of CQelLabelProps, which ties
    // that order to this form.
    const CQelLabelProps properties{.text = reader.Text(),
                                    .height = reader.Real(),
                                    .color = reader.Short(),
                                    .offset = reader.Point(),
                                    .leader = reader.Short() != 0};
    return reader.Finish(CQelLLabelDef(path, columns, properties), *this);
}

void CQelQuery::writeSesBuf(CQelResBuf& items) const
{
    Writer writer(items, *this);
    writer.Text(m_strSql);
    writer.Short(m_settings.tab);
    writer.Short(m_settings.indicateObjects ? 1 : 0);
    writer.Short(m_settings.indicateRecords ? 1 : 0);
}

bool CQelQuery::readSesBuf(const CQelResBuf& items)
{
    Reader reader(items, isA());
    // The link template is not in the list, so a successful read also leaves this query unbound.
    CQelQuery query;
    query.copyFrom(reader.Path());
    query.SetSQLCommand(reader.Text());
    query.SetQuerySettings(
        {.tab = reader.Short(), .indicateObjects = reader.Short() != 0, .indicateRecords = reader.Short() != 0});
    return reader.Finish(std::move(query), *this);
}
