/*
 * Cuts a command's line into words, numbers and a remainder. Each reader removes what it returns
 * from the front of m_rest, so the order of the calls is the order of the parameters.
 */
#include "host/core/notation.h"
#include "host/script/host_commands.h"
#include "platform/base/format.h"

#include <utility>

void Arguments::SetUsage(const HostCommand& command)
{
    m_usage = Trim(Format(u"Usage: %s %s", command.name, command.parameters));
}

void Arguments::Refuse() const
{
    throw CommandError{m_usage};
}

void Arguments::ExpectEnd() const
{
    if (!AtEnd())
        Refuse();
}

CString Arguments::Word()
{
    if (AtEnd())
        Refuse();
    const bool quoted = m_rest.front() == u'"';
    const size_t start = quoted ? 1 : 0;
    // For "a b" 3 the word is a b and 3 is left. Without a closing quote the word runs to the end
    // of the line.
    const size_t end = std::min(m_rest.find_first_of(quoted ? u"\"" : u" \t", start), m_rest.size());
    CString word = m_rest.substr(start, end - start);
    m_rest = TrimLeft(CStringView(m_rest).substr(std::min(end + 1, m_rest.size())));
    return word;
}

CString Arguments::Rest()
{
    if (AtEnd())
        Refuse();
    // Quotes are dropped only if the second one ends the line: "a" "b" comes back whole, quotes
    // included.
    const bool quoted = m_rest.front() == u'"' && m_rest.find(u'"', 1) == m_rest.size() - 1;
    return quoted ? Word() : std::exchange(m_rest, {});
}

double Arguments::Real()
{
    const auto number = ParseReal(Word());
    if (!number)
        Refuse();
    return *number;
}
