/*
 * Reads and writes host system variables by name through a variant value, and answers a few
 * questions about the host's state, each with a fallback for when no drawing is open.
 */
#include "shell/host_helpers.h"

#include "host/api/documents.h"
#include "host/api/variables.h"
#include "platform/base/files.h"

bool CYkSysVar::Read(std::u16string_view name)
{
    auto found = ykedGetVar(name);
    if (found)
        m_value = std::move(*found);
    return found.has_value();
}

bool CYkSysVar::Write(std::u16string_view name) const
{
    return ykedSetVar(name, m_value);
}

std::int16_t CYkSysInt::number() const
{
    // A value of another type gives 0 instead of an exception, so CYkSysBool::isOn is then false.
    const auto* number = std::get_if<std::int16_t>(&m_value);
    return number ? *number : 0;
}

bool getCMDDIA()
{
    CYkSysBool cmdDia;
    // The order matters: without a document the variable is not read at all, and after a failed
    // read isOn is not asked.
    return ykDocManagerPtr()->documentCount() > 0 && cmdDia.Read(kYkVarCmdDia) && cmdDia.isOn();
}

int MaxNameLength()
{
    constexpr int kShortName = 31;
    constexpr int kExtendedName = 255;
    // 255 needs both an open document and EXTNAMES other than 0; otherwise the limit is 31.
    return ykDocManagerPtr()->documentCount() > 0 && ykedGetShortVar(kYkVarExtNames) != 0 ? kExtendedName : kShortName;
}

CString DrawingFolder()
{
    const YkApDocument* current = ykDocManagerPtr()->curDocument();
    return FromPath(current && !current->fileName().empty() ? current->fileName().parent_path()
                                                            : getDbWorkSpaceFilesLocation());
}
