// Reads any bytes as both kinds of set file. What is accepted must come through an export and import unchanged.
#include "manager/sets/set_format.h"

#include <cstdlib>

namespace {

// Hands out the bytes buffer by buffer, dropping what it has given, and reports false once a
// buffer cannot be filled. The view is captured without its text, so the bytes must outlive the
// source.
SetFileSource SourceOf(std::string_view bytes)
{
    return [bytes](std::span<char> buffer) mutable {
        const size_t count = bytes.copy(buffer.data(), buffer.size());
        bytes.remove_prefix(count);
        return count == buffer.size();
    };
}

template <class Record>
CQelList<Record> ListOf(const std::vector<Record>& records)
{
    CQelList<Record> list;
    for (const Record& record : records)
        list.push_back(std::make_shared<Record>(record));
    return list;
}

EncodedSet CopyQuerySet(std::string_view file)
{
    return EncodeQuerySet(ListOf(DecodeQuerySet(SourceOf(file)).queries));
}

EncodedSet CopyTemplateSet(std::string_view file)
{
    TemplateSet set = DecodeTemplateSet(SourceOf(file));
    return EncodeTemplateSet(ListOf(set.linkTemplates), ListOf(set.labelTemplates));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    for (const auto copy : {CopyQuerySet, CopyTemplateSet}) {
        // The second export is compared with the first one and not with the input, so accepted
        // input need not itself be laid out as the encoder writes it.
        const EncodedSet first = copy({data, size});
        if (first.refused || copy(first.bytes).bytes != first.bytes)
            std::abort();
    }
    return 0;
}
