/*
 * Answers texts by group and number from one table for the whole process. The first lookup fills
 * it, QorLoadResStrings refills it, and both hold its mutex while they do.
 */
#include "sqlsupport/resource_strings.h"

#include "platform/base/files.h"
#include "platform/base/resources.h"
#include "sqlsupport/files/dir_misc.h"

#include <map>
#include <mutex>

namespace {

constexpr CStringView kStringFile = u"qorloc.xmx";

struct Texts {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::pair<int, int>, CString> byNumber;
};

Texts& TheTexts()
{
    static Texts texts;
    return texts;
}

void Load(Texts& texts, const std::filesystem::path& file)
{
    texts.byNumber.clear();
    // Set before reading, so that a file that cannot be read is not tried again at every lookup.
    texts.loaded = true;
    const auto content = ReadWholeFile(file);
    if (!content)
        return;
    for (const ResourceLine& line : ParseResourceLines(FromUtf8(*content))) {
        // Of two lines with the same numbers, the later one stays.
        if (line.fields.size() == 3)
            texts.byNumber[{LeadingInteger(line.fields[0]), LeadingInteger(line.fields[1])}] = line.fields[2];
    }
}

} // namespace

CString QorGetResStrObj(int group, int id, CStringView builtIn)
{
    Texts& texts = TheTexts();
    const std::scoped_lock lock(texts.mutex);
    if (!texts.loaded) {
        const auto file = QorSearchFile(kStringFile);
        // Without a file Load still runs, on an empty path, and so ends the searching.
        Load(texts, file ? ToPath(*file) : std::filesystem::path());
    }
    const auto found = texts.byNumber.find({group, id});
    return found != texts.byNumber.end() ? found->second : CString(builtIn);
}

void QorLoadResStrings(const std::filesystem::path& file)
{
    Texts& texts = TheTexts();
    const std::scoped_lock lock(texts.mutex);
    Load(texts, file);
}
