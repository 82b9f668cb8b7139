// Strings, dialog templates, menus and icons, read from a resource library (see resources/README.md).
//
// A lookup goes to the current library; while none is current, to the one loaded last. What is not there is empty.
// Libraries are opened, closed and made current on the user-interface thread; any thread may look up.
#pragma once

#include "platform/base/format.h"

#include <memory>
#include <unordered_map>

// One line of a text resource.
struct ResourceLine {
    size_t indent = 0;           // leading blanks
    std::vector<CString> fields; // never empty; quotes and escapes are resolved
};

CString LoadString(int id);

// The string `id`, filled as a format.
template <class... Arguments>
CString FormatString(int id, const Arguments&... arguments)
{
    return Format(LoadString(id), arguments...);
}

// The name under which the window system opens a resource such as "icons/table.svg" or "dialogs/18123.ui".
std::string ResourceLocation(std::string_view name);
// The lines of all text files in a resource folder such as "menus", without blank lines and comments.
std::vector<ResourceLine> LoadResourceLines(std::string_view folder);
// The same for a text in that form.
std::vector<ResourceLine> ParseResourceLines(CStringView text);

class ResourceLibrary {
public:
    // Null when the file is missing or is no resource library.
    static std::unique_ptr<ResourceLibrary> Open(const std::string& file);
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    static const ResourceLibrary* Current();
    static void SetCurrent(const ResourceLibrary* library);

private:
    ResourceLibrary() = default;
    friend CString LoadString(int id);
    friend std::string ResourceLocation(std::string_view name);

    std::string m_content; // the window system reads from it while the library is open
    std::string m_root;
    std::unordered_map<int, CString> m_strings;
};
