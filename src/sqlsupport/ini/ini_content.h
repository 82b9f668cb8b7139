#pragma once

#include "platform/base/text.h"

struct CQorEntry {
    size_t line = 0; // index among the kept lines
    CString key;
    CString value;
};

struct CQorSection {
    size_t line = 0;
    CString name;
    std::vector<CQorEntry> entries;
};

// The lines of an INI file, and the sections and entries that they spell.
//
//     ; a comment, in the first column only
//     [section]
//     key = value, or 'a value in quotes' that keeps its outer blanks
//
// Comments, headers, entries and lines that mean nothing are kept as they were read. Blank lines are not, but each
// header gets one before it.
class IniContent {
public:
    // A line of none of those kinds, an entry before the first header, or a header after other text on its line: where
    // the check is strict, the whole file is refused; otherwise the line is kept as it stands, and means nothing.
    enum class LineCheck { Strict, Lenient };
    static std::optional<IniContent> Parse(std::span<const CString> lines, LineCheck check);

    // The lines for a header and an entry. Nothing when they would not be read back as that: the text holds a line
    // break, or a character that means something in its place.
    static std::optional<CString> HeaderLine(CStringView name);
    static std::optional<CString> EntryLine(CStringView key, CStringView value);

    static constexpr CStringView kSpacerLine = u" ";

    const std::vector<CString>& Lines() const { return m_lines; }
    // The first section of that name, whatever its letter case; null when there is none.
    const CQorSection* Find(CStringView name) const;

private:
    bool Add(const CString& line, LineCheck check);

    std::vector<CString> m_lines;
    std::vector<CQorSection> m_sections;
};
