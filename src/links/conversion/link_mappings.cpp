/*
 * Keeps the table of old link paths in memory as one flat list, each entry tagged with its
 * release, and moves it between that list and two sections of the configuration file. Load and
 * Save both treat R13 before R12 and stop at the first section that fails. Map and Unmap change
 * only the list, so nothing reaches the file until Save runs. Lookups go through FindMapping,
 * which searches by release and template, not by old path.
 */
#include "links/conversion/link_mappings.h"

#include "sqlsupport/files/support_operation.h"
#include "sqlsupport/ini/win_ini.h"

#include <algorithm>

namespace {

CStringView SectionOf(OldRelease release)
{
    return release == OldRelease::R13 ? u"QEL_R13" : u"QEL_R12";
}

bool IsValid(OldRelease release, const CQelPath& oldPath)
{
    return release == OldRelease::R13 ? oldPath.validR13() : oldPath.validR12();
}

bool IsEmpty(OldRelease release, const CQelPath& oldPath)
{
    return release == OldRelease::R13 ? oldPath.emptyR13() : oldPath.emptyR12();
}

// That the file does not exist yet is no failure.
bool LastOperationFailed()
{
    return QorLastSupportError() != kQorSuccess && QorLastSupportError() != kQorNoConfiguration;
}

} // namespace

bool LinkMappings::Load()
{
    // Clearing first lets a repeated Load start afresh. When the R12 section fails, the R13
    // entries already read stay in the list although the result is false.
    m_mappings.clear();
    return LoadSection(OldRelease::R13) && LoadSection(OldRelease::R12);
}

bool LinkMappings::LoadSection(OldRelease release)
{
    CQorConfigOld file;
    file.Load(SectionOf(release));
    if (LastOperationFailed())
        return false;
    CString key;
    CString value;
    for (int index = 0; file.GetEntry(index, key, value); ++index) {
        Mapping mapping{release, {}, {}};
        // The key must be valid by the rules of its own release, but the template by those of R13,
        // even in the R12 section.
        if (mapping.oldPath.init(key) && IsValid(release, mapping.oldPath) && mapping.linkTemplate.init(value) &&
            mapping.linkTemplate.validR13())
            m_mappings.push_back(std::move(mapping));
    }
    return true;
}

bool LinkMappings::Save() const
{
    // Finds out before a section is removed, and not halfway through writing it.
    const bool allFit = std::all_of(m_mappings.begin(), m_mappings.end(), [](const Mapping& mapping) {
        // A single pair without an entry line stops the save while both sections are still as they
        // were.
        return IniContent::EntryLine(mapping.oldPath.getPath(), mapping.linkTemplate.getPath()).has_value();
    });
    return allFit && WriteSection(OldRelease::R13) && WriteSection(OldRelease::R12);
}

bool LinkMappings::WriteSection(OldRelease release) const
{
    CQorConfigOld file;
    file.RemoveSection(SectionOf(release));
    // Entries of the other release count as written and are skipped. A release without entries
    // therefore ends with its section removed and the result true.
    return !LastOperationFailed() && std::all_of(m_mappings.begin(), m_mappings.end(), [&](const Mapping& mapping) {
        return mapping.release != release ||
               file.WriteEntry(SectionOf(release), mapping.oldPath.getPath(), mapping.linkTemplate.getPath());
    });
}

size_t LinkMappings::FindMapping(OldRelease release, const CQelPath& linkTemplate) const
{
    const auto found = std::find_if(m_mappings.begin(), m_mappings.end(), [&](const Mapping& mapping) {
        return mapping.release == release && mapping.linkTemplate == linkTemplate;
    });
    // A failed search gives the end of the list: with three mappings the result is 3, which
    // callers recognise by comparing it with size().
    return static_cast<size_t>(found - m_mappings.begin());
}

CQelPath LinkMappings::OldPathOf(OldRelease release, const CQelPath& linkTemplate) const
{
    const size_t index = FindMapping(release, linkTemplate);
    return index < m_mappings.size() ? m_mappings[index].oldPath : CQelPath();
}

bool LinkMappings::Map(OldRelease release, const CQelPath& oldPath, const CQelPath& linkTemplate)
{
    // Tested before validity, so that a cleared path removes the mapping and is not turned down as
    // incomplete.
    if (IsEmpty(release, oldPath)) {
        Unmap(release, linkTemplate);
        return true;
    }
    if (!IsValid(release, oldPath))
        return false;
    if (!linkTemplate.validR13())
        return true;
    const size_t index = FindMapping(release, linkTemplate);
    // `index` equals the old size here, so after the append it points to the new entry: with three
    // mappings, index 3 becomes the fourth.
    if (index == m_mappings.size())
        m_mappings.push_back({release, {}, linkTemplate});
    m_mappings[index].oldPath = oldPath;

    // Comes after the last use of `index`, because erasing shifts the entries behind it. Case is
    // ignored, so an old path "a.b" given to this template takes "A.B" away from another one, but
    // only within the same release.
    std::erase_if(m_mappings, [&](const Mapping& other) {
        return other.release == release && other.linkTemplate != linkTemplate &&
               EqualsNoCase(other.oldPath.getPath(), oldPath.getPath());
    });
    return true;
}

void LinkMappings::Unmap(OldRelease release, const CQelPath& linkTemplate)
{
    if (const size_t index = FindMapping(release, linkTemplate); index < m_mappings.size())
        m_mappings.erase(m_mappings.begin() + static_cast<std::ptrdiff_t>(index));
}
