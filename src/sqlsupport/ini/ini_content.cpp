/*
 * Turns the text of an INI file into sections and entries, and spells new lines in the same
 * format. Parse feeds each line to Add, which reads a trimmed copy but stores the line untouched,
 * so that a file can be written back as it was. Sections and entries hold indexes into those
 * stored lines. HeaderLine and EntryLine apply the rules of Add in reverse.
 */
#include "sqlsupport/ini/ini_content.h"

#include <algorithm>

namespace {

bool HasLineBreak(CStringView text)
{
    using namespace std::string_view_literals;
    // The literal needs its sv suffix: as a plain string it would end before the zero, and a zero
    // in the text would pass.
    return text.find_first_of(u"\r\n\0"sv) != CStringView::npos;
}

CString ValueOf(CStringView written)
{
    const CString value = Trim(written);
    // A lone quote has size 1 and stays as it is. One pair is taken off, so ''a'' gives 'a'.
    const bool quoted =
        value.size() > 1 && (value.front() == u'\'' || value.front() == u'"') && value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

} // namespace

std::optional<IniContent> IniContent::Parse(std::span<const CString> lines, LineCheck check)
{
    IniContent content;
    for (const CString& line : lines) {
        if (!content.Add(line, check))
            return std::nullopt;
    }
    return content;
}

bool IniContent::Add(const CString& line, LineCheck check)
{
    // Text that is not empty after trimming also means that line.front() below exists.
    const CString text = Trim(line);
    if (text.empty())
        return true;

    if (line.front() != u';') {
        // The first of the two marks decides: "a=[b]" is an entry, "[a=b]" a header.
        const size_t mark = text.find_first_of(u"[=");
        const size_t close = mark == CString::npos ? CString::npos : text.find(u']', mark);
        const bool header = mark != CString::npos && text[mark] == u'[' && close != CString::npos;
        const bool entry = mark != CString::npos && mark > 0 && text[mark] == u'=' && !m_sections.empty();
        if ((!header || mark > 0) && !entry && check == LineCheck::Strict)
            return false;
        if (header) {
            m_lines.emplace_back(kSpacerLine);
            // The line itself is pushed at the end, so the present size is its index. For a header
            // on the first line the spacer takes 0 and the header 1.
            m_sections.push_back({m_lines.size(), Trim(text.substr(mark + 1, close - mark - 1)), {}});
        } else if (entry) {
            m_sections.back().entries.push_back(
                {m_lines.size(), Trim(text.substr(0, mark)), ValueOf(text.substr(mark + 1))});
        }
    }
    m_lines.push_back(line);
    return true;
}

std::optional<CString> IniContent::HeaderLine(CStringView name)
{
    // Add ends a name at the first ']', so "a]b" would come back as "a".
    if (HasLineBreak(name) || name.find(u']') != CStringView::npos)
        return std::nullopt;
    return u'[' + CString(name) + u']';
}

std::optional<CString> IniContent::EntryLine(CStringView key, CStringView value)
{
    const bool goodKey = !Trim(key).empty() && key.front() != u';' && key.find_first_of(u"[=") == CStringView::npos;
    if (!goodKey || HasLineBreak(key) || HasLineBreak(value))
        return std::nullopt;
    const CString written(value);
    // Quotes are added only where reading would change the value: " a" is written as ' a' in
    // quotes, while "a" stays bare.
    return CString(key) + u" = " + (ValueOf(value) == value ? written : u'\'' + written + u'\'');
}

const CQorSection* IniContent::Find(CStringView name) const
{
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [&](const CQorSection& section) { return EqualsNoCase(section.name, name); });
    return found == m_sections.end() ? nullptr : &*found;
}
