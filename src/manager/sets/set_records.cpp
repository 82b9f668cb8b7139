#include "manager/sets/set_records.h"

#include <bit>

namespace {

constexpr std::int32_t kMaxStringBytes = 4096;

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

template <class Payload>
std::optional<QelResItem> ItemOf(EQelResType type, std::optional<Payload> payload)
{
    return payload ? std::optional(QelResItem{type, std::move(*payload)}) : std::nullopt;
}

} // namespace

template <class Number>
bool SetRecordWriter::WriteNumber(const Number* number)
{
    if (number)
        m_bytes.append(reinterpret_cast<const char*>(number), sizeof(Number));
    return number != nullptr;
}

bool SetRecordWriter::WriteString(CStringView text)
{
    const std::string bytes = ToUtf8(text);
    if (std::ssize(bytes) > kMaxStringBytes)
        return false;
    const auto length = static_cast<std::int32_t>(bytes.size());
    WriteNumber(&length);
    m_bytes += bytes;
    return true;
}

bool SetRecordWriter::WriteResBuf(const CQelResBuf& items)
{
    static constexpr std::array kBrackets{kQelResListBegin, kQelResListEnd};
    WriteNumber(&kBrackets.front());
    for (const QelResItem& item : items) {
        if (!WriteNumber(&item.type) || !WritePayload(item))
            return false;
    }
    return WriteNumber(&kBrackets.back());
}

bool SetRecordWriter::WriteReal(const QelResItem& item)
{
    return WriteNumber(std::get_if<double>(&item.value));
}

bool SetRecordWriter::WriteShort(const QelResItem& item)
{
    return WriteNumber(std::get_if<std::int16_t>(&item.value));
}

bool SetRecordWriter::WritePayload(const QelResItem& item)
{
    switch (item.type) {
    case kQelResReal:
        return WriteReal(item);
    case kQelResShort:
        return WriteShort(item);
    case kQelResLong:
        return WriteNumber(std::get_if<std::int32_t>(&item.value));
    case kQelResPoint:
        return WriteNumber(std::get_if<QelResPoint>(&item.value));
    case kQelResString:
        return std::holds_alternative<CString>(item.value) && WriteString(std::get<CString>(item.value));
    case kQelResListBegin:
    case kQelResListEnd:
    case kQelResNil:
        return true;
    }
    return false;
}

template <class Number>
std::optional<Number> SetRecordReader::ReadNumber()
{
    std::array<char, sizeof(Number)> bytes{};
    return m_source(bytes) ? std::optional(std::bit_cast<Number>(bytes)) : std::nullopt;
}

std::optional<SetRecord> SetRecordReader::ReadRecord()
{
    const auto lead = ReadNumber<std::int32_t>();
    if (!lead)
        return std::nullopt;
    if (*lead == kQelResListBegin)
        return ReadResBuf();
    return ReadString(*lead);
}

std::optional<CString> SetRecordReader::ReadString(std::int32_t length)
{
    if (length <= 0)
        return CString();
    if (length > kMaxStringBytes)
        return std::nullopt;
    std::string bytes(length, '\0');
    if (!m_source(bytes) || !IsValidUtf8(bytes))
        return std::nullopt;
    return FromUtf8(bytes);
}

// What follows the opening bracket, up to the one that closes it.
std::optional<CQelResBuf> SetRecordReader::ReadResBuf()
{
    CQelResBuf items;
    size_t depth = 1;
    while (auto item = ReadItem()) {
        if (item->type == kQelResListBegin)
            ++depth;
        else if (item->type == kQelResListEnd && --depth == 0)
            return items;
        items.push_back(std::move(*item));
    }
    return std::nullopt;
}

std::optional<QelResItem> SetRecordReader::ReadItem()
{
    const auto type = ReadNumber<EQelResType>();
    if (!type)
        return std::nullopt;
    switch (*type) {
    case kQelResReal:
        return ItemOf(*type, ReadNumber<double>());
    case kQelResShort:
        return ItemOf(*type, ReadNumber<std::int16_t>());
    case kQelResLong:
        return ItemOf(*type, ReadNumber<std::int32_t>());
    case kQelResPoint:
        return ItemOf(*type, ReadNumber<QelResPoint>());
    case kQelResString: {
        const auto length = ReadNumber<std::int32_t>();
        return length ? ItemOf(*type, ReadString(*length)) : std::nullopt;
    }
    case kQelResListBegin:
    case kQelResListEnd:
    case kQelResNil:
        return QelResItem{*type};
    }
    return std::nullopt;
}
