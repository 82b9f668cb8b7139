#pragma once

#include "engine/records/path.h"

enum class OldRelease { R13 = 0, R12 = 1 };

// The table that maps the link paths of older releases to link templates. It is kept in "qor.ini": a section for each
// release, with the old path as key and the template's path as value.
class LinkMappings {
public:
    // False when the file cannot be read. A missing file or section is an empty table, and an entry that is no mapping
    // is passed over.
    bool Load();
    // Replaces both sections. False when something could not be written.
    bool Save() const;

    // An empty path when the template has no mapping.
    CQelPath OldPathOf(OldRelease release, const CQelPath& linkTemplate) const;
    // An empty old path removes the template's mapping, and an incomplete path of either kind changes nothing. An old
    // path leads to one template only, so another template's mapping of it goes. False for an incomplete old path.
    bool Map(OldRelease release, const CQelPath& oldPath, const CQelPath& linkTemplate);
    void Unmap(OldRelease release, const CQelPath& linkTemplate);

private:
    struct Mapping {
        OldRelease release;
        CQelPath oldPath;
        CQelPath linkTemplate;
    };

    bool LoadSection(OldRelease release);
    bool WriteSection(OldRelease release) const;
    // The number of mappings when there is none.
    size_t FindMapping(OldRelease release, const CQelPath& linkTemplate) const;

    std::vector<Mapping> m_mappings;
};
