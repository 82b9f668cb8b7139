// The bytes of a set file: a sequence of records, each a string or a list of typed items. Numbers are little-endian.
//
//     string   32-bit length, 0 to 4096, then that many bytes of UTF-8
//     list     5016, then the 32-bit type code and the payload of each item, then 5017
//
// The code that starts a list is too large for a length, which tells the two apart.
#pragma once

#include "engine/records/res_buf.h"

#include <functional>

class SetRecordWriter {
public:
    // False for a text of more than 4096 bytes, or a list with an item that the format cannot carry. What has been
    // written is then of no use.
    bool WriteString(CStringView text);
    bool WriteResBuf(const CQelResBuf& items);

    const std::string& Bytes() const { return m_bytes; }

private:
    bool WritePayload(const QelResItem& item);
    // False when the item holds a value of another type.
    bool WriteReal(const QelResItem& item);
    bool WriteShort(const QelResItem& item);
    template <class Number>
    bool WriteNumber(const Number* number);

    std::string m_bytes;
};

using SetRecord = std::variant<CString, CQelResBuf>;
// Fills the whole buffer with the next bytes of a file, or fails.
using SetFileSource = std::function<bool(std::span<char>)>;

// Trusts nothing that it reads.
class SetRecordReader {
public:
    explicit SetRecordReader(SetFileSource source) : m_source(std::move(source)) {}

    // Nothing at the end of the file, and for a record that is damaged or cut short.
    std::optional<SetRecord> ReadRecord();

private:
    std::optional<CString> ReadString(std::int32_t length);
    std::optional<CQelResBuf> ReadResBuf();
    std::optional<QelResItem> ReadItem();
    template <class Number>
    std::optional<Number> ReadNumber();

    SetFileSource m_source;
};
