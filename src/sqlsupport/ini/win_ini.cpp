/*
 * Reads and changes an INI file through a parsed copy in memory. Load brings that copy up to date
 * and copies the entries of one section into m_selected, from which GetEntry and GetValue answer.
 * WriteEntry and Remove describe their change as an edit on the list of lines; Rewrite locks the
 * file, reads it afresh, applies the edit and writes the result. The edits find their place by the
 * line indexes that parsing stored, so these must come from the same reading as the lines.
 */
#include "sqlsupport/ini/win_ini.h"

#include "sqlsupport/exception.h"
#include "sqlsupport/files/dir_misc.h"

#include <algorithm>

namespace {

constexpr CStringView kConfigurationFile = u"qor.ini";
constexpr CStringView kPlatformQualifier = u".WinNt";
constexpr std::size_t kLineBreakSize = 2;

// The locked bytes lie beyond the text. Other programs that share the file lock the same ones.
constexpr std::uint32_t kLockOffset = 1000000;
constexpr std::uint32_t kReaderLockLength = 1;
// Both ranges start at the same offset, so a writer's range covers the byte that a reader locks.
constexpr std::uint32_t kWriterLockLength = 2;

bool HasExtension(CStringView name)
{
    // A dot counts only with a character other than a blank after it, so a dot at the end is no
    // extension.
    const auto startsExtension = [](char16_t c, char16_t next) { return c == u'.' && !IsSpace(next); };
    return std::adjacent_find(name.begin(), name.end(), startsExtension) != name.end();
}

std::vector<CString> ReadLines(CQorFile& file)
{
    std::vector<CString> lines;
    try {
        for (CString line; file.ReadLine(line);)
            lines.push_back(line);
    } catch (const QorErrorCode& code) {
        // The end of the file may arrive as an exception too; any other code is passed on.
        QorRequire(code == kQorEndOfFile, code);
    }
    return lines;
}

// The room is claimed first, with blank lines, so that a full disk costs nothing of the old text.
void WriteLines(CQorFile& file, std::span<const CString> lines)
{
    // Counted in UTF-8 bytes with two for each line break, which must match what WriteString puts
    // out, because the file is cut to this size at the end. The lines "ab" and " " make 4 + 3 = 7.
    std::size_t size = 0;
    for (const CString& line : lines)
        size += ToUtf8(line).size() + kLineBreakSize;
    // With 5 old bytes and 7 needed, 2 are appended.
    if (const std::size_t oldSize = file.GetSize().value(); oldSize < size) {
        file.Seek(0, File::Origin::End);
        file.Write(std::string(size - oldSize, '\n'));
    }
    file.SeekTo(0);
    for (const CString& line : lines)
        file.WriteString(line);
    file.Truncate(static_cast<std::uint32_t>(size));
}

// Inside an exception-handler scope a line that means nothing fails the file; elsewhere it is read past, and kept.
IniContent ParseOrFail(std::span<const CString> lines)
{
    const auto check = QorHandlerIsOpen() ? IniContent::LineCheck::Strict : IniContent::LineCheck::Lenient;
    auto content = IniContent::Parse(lines, check);
    QorRequire(content.has_value(), kQorCorruptIniFile);
    return std::move(*content);
}

const CQorEntry* FindEntry(const std::vector<CQorEntry>& entries, CStringView key)
{
    // Where a key occurs twice, the first one counts.
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return EqualsNoCase(entry.key, key); });
    return found == entries.end() ? nullptr : &*found;
}

size_t LastLine(const CQorSection& section)
{
    // Entries are stored in the order of their lines, so the last one has the highest index.
    // Comments after it are not included.
    return section.entries.empty() ? section.line : section.entries.back().line;
}

void EraseLines(std::vector<CString>& lines, size_t first, size_t last)
{
    // Both ends are included, hence the 1.
    lines.erase(lines.begin() + first, lines.begin() + last + 1);
}

bool DeleteEntry(std::vector<CString>& lines, const CQorSection* section, CStringView key)
{
    const CQorEntry* entry = section ? FindEntry(section->entries, key) : nullptr;
    // The only entry takes its header along, and whatever lines stand between the two.
    if (entry)
        EraseLines(lines, section->entries.size() == 1 ? section->line : entry->line, entry->line);
    return entry != nullptr;
}

void SetEntry(std::vector<CString>& lines, const CQorSection& section, CStringView key, CStringView value)
{
    // Relies on WriteEntry having refused a key or value that cannot be spelled before it runs the
    // edit.
    const CString line = IniContent::EntryLine(key, value).value();
    for (const CQorEntry& entry : section.entries) {
        // Every entry with this key gets the value, and each keeps the letter case that it has in
        // the file. Replacing lines shifts no index, so the insertion below still finds its place.
        if (EqualsNoCase(entry.key, key))
            lines[entry.line] = IniContent::EntryLine(entry.key, value).value_or(line);
    }
    if (!FindEntry(section.entries, key))
        lines.insert(lines.begin() + LastLine(section) + 1, line);
}

} // namespace

CQorWinIni::CQorWinIni(CStringView fileName) : m_fileName(fileName)
{
    if (!HasExtension(fileName))
        m_fileName += u".INI";
}

int CQorWinIni::Load(CStringView section)
{
    // Cleared first, so that after a failure no entries of an earlier section are left to read.
    m_selected.clear();
    const CQorSection* found = QorRunOperation([&] { Refresh(); }) ? Select(m_content, section) : nullptr;
    if (!found)
        return kNoSection;
    // A copy, because a later refresh or rewrite replaces m_content. A section without entries
    // gives 0, not kNoSection.
    m_selected = found->entries;
    return static_cast<int>(m_selected.size());
}

bool CQorWinIni::GetEntry(int index, CString& key, CString& value) const
{
    if (index < 0 || index >= std::ssize(m_selected))
        return false;
    key = m_selected[index].key;
    value = m_selected[index].value;
    return true;
}

bool CQorWinIni::GetValue(CStringView section, CStringView key, CString& value)
{
    // This also changes what GetEntry reads. If nothing could be loaded, the selection is empty
    // and the search below finds nothing.
    Load(section);
    const CQorEntry* entry = FindEntry(m_selected, key);
    if (entry)
        value = entry->value;
    return entry != nullptr;
}

bool CQorWinIni::WriteEntry(CStringView section, CStringView key, CStringView value)
{
    const auto header = IniContent::HeaderLine(section);
    const auto entry = IniContent::EntryLine(key, value);
    // The edit runs only after the check below, so header and entry can be dereferenced here.
    const Edit edit = [&](std::vector<CString>& lines, const CQorSection* found) {
        if (value.empty())
            return DeleteEntry(lines, found, key);
        if (found)
            SetEntry(lines, *found, key, value);
        else
            lines.insert(lines.end(), {CString(IniContent::kSpacerLine), *header, *entry});
        return true;
    };

    bool changed = false;
    QorRunOperation([&] {
        QorRequire(header && entry, kQorInvalidArguments);
        // A file that is not found is made under the name as given.
        changed = Rewrite(CQorDirMisc::FindFile(m_fileName).value_or(m_fileName), section, edit);
    });
    return changed;
}

bool CQorWinIni::Remove(CStringView section)
{
    const Edit edit = [](std::vector<CString>& lines, const CQorSection* found) {
        const bool removable = found && !found->entries.empty();
        // Takes the comments between header and last entry too, but not those after it.
        if (removable)
            EraseLines(lines, found->line, LastLine(*found));
        return removable;
    };

    bool changed = false;
    QorRunOperation([&] {
        // Loading first keeps a removal from creating a missing file, since Rewrite opens with
        // kOpenAlways.
        if (Load(section) > 0)
            changed = Rewrite(CQorDirMisc::FindFile(m_fileName).value_or(m_fileName), section, edit);
    });
    return changed;
}

const CQorSection* CQorWinIni::Select(const IniContent& content, CStringView section) const
{
    return content.Find(section);
}

bool CQorWinIni::MustExist() const
{
    // Compares the whole name, so one with a folder in front does not match; CQorConfigOld
    // overrides this for its own.
    return EqualsNoCase(m_fileName, kConfigurationFile);
}

void CQorWinIni::Refresh()
{
    CString path;
    if (!CQorDirMisc::FindFileStr(m_fileName, path)) {
        // Emptied before the requirement is checked, so that a failure leaves no content of a
        // vanished file behind.
        m_content = {};
        m_writeTime.reset();
        QorRequire(!MustExist(), kQorNoConfiguration);
        return;
    }

    std::filesystem::file_time_type writeTime;
    CQorDirMisc::GetWriteTime(path, writeTime);
    // An empty m_writeTime equals no time, so resetting it forces the next load to read.
    if (writeTime == m_writeTime)
        return;
    CQorFile file;
    file.Open(path, CQorFile::kRead);
    file.Lock(kLockOffset, kReaderLockLength);
    ReadFrom(file);
}

// The time is kept only with content that was read whole, so a failure is met again by the next load.
void CQorWinIni::ReadFrom(CQorFile& file)
{
    m_writeTime.reset();
    m_content = ParseOrFail(ReadLines(file));
    file.GetWriteTime(m_writeTime.emplace());
}

// Reads under the same lock as it writes, so that another program's change cannot fall between the two.
bool CQorWinIni::Rewrite(CStringView path, CStringView section, const Edit& edit)
{
    CQorFile file;
    file.Open(path, CQorFile::kWrite | CQorFile::kOpenAlways);
    file.Lock(kLockOffset, kWriterLockLength);
    ReadFrom(file);

    // The edit works on a copy: m_content, and the section pointer into it, stay intact while
    // lines move.
    std::vector<CString> lines = m_content.Lines();
    if (!edit(lines, Select(m_content, section)))
        return false;

    // Forgotten before the first byte is written, so a failure halfway makes the next load read
    // the file again.
    m_writeTime.reset();
    WriteLines(file, lines);
    // Parsed anew because the edit may have shifted the indexes. Blank lines are dropped and one
    // is put before each header, so spacers do not pile up.
    m_content = ParseOrFail(lines);
    file.GetWriteTime(m_writeTime.emplace());

    // After a removal this can be another section: with [A.WinNt] gone, CQorConfigOld selects [A].
    const CQorSection* written = Select(m_content, section);
    m_selected = written ? written->entries : std::vector<CQorEntry>();
    return true;
}

CQorConfigOld::CQorConfigOld() : CQorWinIni(QorGetProgramDir().value_or(u"").append(kConfigurationFile)) {}

const CQorSection* CQorConfigOld::Select(const IniContent& content, CStringView section) const
{
    // Rewrite selects through here as well, so a write changes the qualified section where there
    // is one.
    const CQorSection* qualified = content.Find(CString(section).append(kPlatformQualifier));
    return qualified ? qualified : content.Find(section);
}
