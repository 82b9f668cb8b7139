/*
 * Turns queries and templates into the bytes of a set file and back. Encoder frames the records
 * with markers on the way out; on the way in, ReadHeader checks the two opening markers and
 * ReadLists collects records until something other than a list turns up. That next record is
 * handed back, and the decoders judge from it whether the set ended properly. The closing marker
 * of the file itself is written but not looked for when reading.
 */
#include "manager/sets/set_format.h"

namespace {

struct Markers {
    CStringView begin;
    CStringView end;
};

constexpr Markers kFile{u"DBNXS R15|", u"DBNXS R15 END"};
constexpr Markers kQuerySet{u"QUERYSET R15|", u"QUERYSET R15 END"};
constexpr Markers kTemplateSet{u"TMPLSET R15|", u"TMPLSET R15 END"};
constexpr Markers kLinkTemplates{u"LNTSET R15|", u"LNTSET R15 END"};
constexpr Markers kLabelTemplates{u"LBTSET R15|", u"LBTSET R15 END"};

class Encoder {
public:
    explicit Encoder(const Markers& set) : m_set(set)
    {
        m_writer.WriteString(kFile.begin);
        m_writer.WriteString(m_set.begin);
    }

    void Write(const CQelPath& record)
    {
        CQelResBuf items;
        record.writeSesBuf(items);
        // The first record that yields no items or cannot be written is remembered by name. After
        // that nothing more is written for later records, though they are still counted; the
        // caller must look at `refused` before using the bytes or the count.
        if (!m_refused && (items.empty() || !m_writer.WriteResBuf(items)))
            m_refused = record.getName(kQelRecordName);
        ++m_written;
    }

    template <class Template>
    void WriteSection(const Markers& section, const CQelList<Template>& templates)
    {
        // An empty list leaves out the whole section, markers included. A list with none of the
        // drawing's own templates still writes both markers with nothing between them, which
        // ReadLists accepts.
        if (templates.empty())
            return;
        m_writer.WriteString(section.begin);
        for (const auto& record : templates) {
            if ((record->getStatus() & kQelTemplateOwn) != 0)
                Write(*record);
        }
        m_writer.WriteString(section.end);
    }

    EncodedSet Finish()
    {
        // The markers close in the reverse order of the constructor's. Call this once, after the
        // last record.
        m_writer.WriteString(m_set.end);
        m_writer.WriteString(kFile.end);
        return {m_writer.Bytes(), m_refused, m_written};
    }

private:
    Markers m_set;
    SetRecordWriter m_writer;
    std::optional<CString> m_refused;
    int m_written = 0;
};

bool IsMarker(const std::optional<SetRecord>& record, CStringView marker)
{
    // A missing record and a list both count as no marker, so a file that breaks off fails the
    // same test as one with a wrong text.
    const CString* text = record ? std::get_if<CString>(&*record) : nullptr;
    return text && EqualsNoCase(*text, marker);
}

bool ReadHeader(SetRecordReader& reader, const Markers& set)
{
    // Reads the second record only if the first one fits. Both are used up, so the next read gives
    // the first record of the contents.
    return IsMarker(reader.ReadRecord(), kFile.begin) && IsMarker(reader.ReadRecord(), set.begin);
}

// Reads lists for as long as they come, and answers the record that follows them.
template <class Record>
std::optional<SetRecord> ReadLists(SetRecordReader& reader, std::vector<Record>& records)
{
    auto next = reader.ReadRecord();
    for (; next && std::holds_alternative<CQelResBuf>(*next); next = reader.ReadRecord()) {
        // A list that the engine refuses is dropped without ending the loop or marking the set as
        // damaged.
        if (Record record; record.readSesBuf(std::get<CQelResBuf>(*next)))
            records.push_back(std::move(record));
    }
    return next;
}

} // namespace

EncodedSet EncodeQuerySet(const CQelList<CQelQuery>& queries)
{
    Encoder encoder(kQuerySet);
    for (const auto& query : queries)
        encoder.Write(*query);
    return encoder.Finish();
}

EncodedSet EncodeTemplateSet(const CQelList<CQelLTable>& linkTemplates, const CQelList<CQelLLabelDef>& labelTemplates)
{
    Encoder encoder(kTemplateSet);
    encoder.WriteSection(kLinkTemplates, linkTemplates);
    encoder.WriteSection(kLabelTemplates, labelTemplates);
    return encoder.Finish();
}

QuerySet DecodeQuerySet(const SetFileSource& source)
{
    QuerySet set;
    SetRecordReader reader(source);
    set.foreign = !ReadHeader(reader, kQuerySet);
    // After three lists and the end marker, ReadLists has kept up to three queries and returns the
    // marker. Any other text, or no record at all, makes the set damaged, but the queries read so
    // far stay in it.
    if (!set.foreign)
        set.damaged = !IsMarker(ReadLists(reader, set.queries), kQuerySet.end);
    return set;
}

TemplateSet DecodeTemplateSet(const SetFileSource& source)
{
    TemplateSet set;
    SetRecordReader reader(source);
    set.foreign = !ReadHeader(reader, kTemplateSet);
    if (set.foreign)
        return set;
    // Each turn handles one marker. The opening one of a section leads to ReadLists, whose answer,
    // normally the section's end, is the marker of the next turn. Sections may come in either
    // order or be absent. The damaged flag has to end the loop, since that branch reads nothing
    // further and would otherwise meet the same marker forever.
    for (auto marker = reader.ReadRecord(); !set.damaged && !IsMarker(marker, kTemplateSet.end);) {
        if (IsMarker(marker, kLinkTemplates.begin))
            marker = ReadLists(reader, set.linkTemplates);
        else if (IsMarker(marker, kLabelTemplates.begin))
            marker = ReadLists(reader, set.labelTemplates);
        else if (IsMarker(marker, kLinkTemplates.end) || IsMarker(marker, kLabelTemplates.end))
            marker = reader.ReadRecord();
        else
            set.damaged = true;
    }
    return set;
}
