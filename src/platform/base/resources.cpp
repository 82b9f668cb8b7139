/*
 * Serves texts and files out of binary Qt resource libraries. Opening one reads it whole,
 * registers it under a root of its own and collects its strings. Lookups then go to the library
 * set as current, or else to the one loaded last. Whoever opened a library owns it; the list and
 * the two pointers here merely refer to it, until its destructor takes it out.
 */
#include "platform/base/resources.h"

#include "platform/base/files.h"

#include <QDir>
#include <QFile>
#include <QResource>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<const ResourceLibrary*> g_current = nullptr;
std::atomic<const ResourceLibrary*> g_loadedLast = nullptr;

// Never destroyed, since a library may be held by a static object of another module.
std::vector<const ResourceLibrary*>& OpenLibraries()
{
    static auto* libraries = new std::vector<const ResourceLibrary*>;
    return *libraries;
}

const ResourceLibrary* Source()
{
    const ResourceLibrary* current = g_current;
    return current ? current : g_loadedLast.load();
}

const uchar* Bytes(const std::string& content)
{
    return reinterpret_cast<const uchar*>(content.data());
}

// The header is "qres", a version, and the offsets of the tree, the data and the names; the tree comes last.
bool IsWholeLibrary(const std::string& content)
{
    // registerResource receives a pointer and no length, so a file cut short before its tree must
    // be caught here. The offset is stored high byte first: 00 00 01 2c gives 300, and content of
    // 300 bytes or fewer is refused.
    constexpr size_t kHeaderSize = 20;
    constexpr size_t kTreeOffsetAt = 8;
    if (content.size() < kHeaderSize || !content.starts_with("qres"))
        return false;
    size_t treeOffset = 0;
    for (const char byte : content.substr(kTreeOffsetAt, 4))
        treeOffset = treeOffset << 8 | static_cast<uchar>(byte);
    return treeOffset < content.size();
}

char16_t Unescaped(char16_t c)
{
    return c == u'n' ? u'\n' : c == u'r' ? u'\r' : c == u't' ? u'\t' : c;
}

std::vector<CString> ParseFields(CStringView line)
{
    // Splits at white space except inside quotation marks, where escapes count: 12 "a b\n" gives
    // 12 and a text ending in a line break. An empty pair of quotation marks still makes a field,
    // and a missing end mark lets the field run to the end of the line.
    std::vector<CString> fields;
    for (size_t at = 0; at < line.size(); ++at) {
        if (IsSpace(line[at]))
            continue;
        CString& field = fields.emplace_back();
        if (line[at] == u'"') {
            for (++at; at < line.size() && line[at] != u'"'; ++at)
                field += line[at] == u'\\' && at + 1 < line.size() ? Unescaped(line[++at]) : line[at];
        } else {
            for (; at < line.size() && !IsSpace(line[at]); ++at)
                field += line[at];
        }
    }
    return fields;
}

std::vector<ResourceLine> LinesOfFolder(const std::string& location)
{
    CString text;
    // An empty path would make QDir list the working directory.
    if (location.empty())
        return {};
    for (const QFileInfo& entry :
         QDir(QString::fromStdString(location)).entryInfoList({"*.txt"}, QDir::Files, QDir::Name)) {
        QFile file(entry.filePath());
        // The added line break keeps the last line of one file apart from the first line of the
        // next.
        if (file.open(QIODevice::ReadOnly))
            text += FromUtf8(file.readAll().toStdString()) + u'\n';
    }
    return ParseResourceLines(text);
}

} // namespace

CString LoadString(int id)
{
    const ResourceLibrary* library = Source();
    if (!library)
        return {};
    const auto found = library->m_strings.find(id);
    return found == library->m_strings.end() ? CString() : found->second;
}

std::string ResourceLocation(std::string_view name)
{
    const ResourceLibrary* library = Source();
    return library ? ':' + library->m_root + '/' + std::string(name) : std::string();
}

std::vector<ResourceLine> LoadResourceLines(std::string_view folder)
{
    return LinesOfFolder(ResourceLocation(folder));
}

std::vector<ResourceLine> ParseResourceLines(CStringView text)
{
    std::vector<ResourceLine> lines;
    for (const CString& line : Split(text, u'\n')) {
        const size_t indent = line.find_first_not_of(u" \t\r");
        if (indent == CString::npos || line[indent] == u'#')
            continue;
        if (auto fields = ParseFields(line); !fields.empty())
            lines.push_back({indent, std::move(fields)});
    }
    return lines;
}

std::unique_ptr<ResourceLibrary> ResourceLibrary::Open(const std::string& file)
{
    static int opened = 0;
    auto content = ReadWholeFile(file);
    if (!content || !IsWholeLibrary(*content))
        return nullptr;

    std::unique_ptr<ResourceLibrary> library(new ResourceLibrary);
    // Qt goes on reading from these bytes, so they must lie in their final place before they are
    // registered.
    library->m_content = std::move(*content);
    library->m_root = "/library" + std::to_string(++opened);
    if (!QResource::registerResource(Bytes(library->m_content), QString::fromStdString(library->m_root)))
        return nullptr;
    for (ResourceLine& line : LinesOfFolder(':' + library->m_root + "/strings"))
        library->m_strings[LeadingInteger(line.fields.front())] = std::move(line.fields.back());

    // Listed only once the strings are in, so that lookups do not meet a half-filled library.
    OpenLibraries().push_back(library.get());
    g_loadedLast = library.get();
    return library;
}

ResourceLibrary::~ResourceLibrary()
{
    // The library leaves the list first, so that back() is the one loaded last among those still
    // open.
    std::erase(OpenLibraries(), this);
    g_loadedLast = OpenLibraries().empty() ? nullptr : OpenLibraries().back();
    if (g_current == this)
        g_current = nullptr;
    // m_content still exists here, as members are destroyed only after this body; Qt must let go
    // of the bytes before that.
    QResource::unregisterResource(Bytes(m_content), QString::fromStdString(m_root));
}

const ResourceLibrary* ResourceLibrary::Current()
{
    return g_current;
}

// Null hands the choice back to the library loaded last.
void ResourceLibrary::SetCurrent(const ResourceLibrary* library)
{
    g_current = library;
}
