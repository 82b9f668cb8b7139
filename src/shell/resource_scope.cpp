#include "shell/resource_scope.h"

#include "sqlsupport/files/dir_misc.h"

bool CQorResUtil::Init(CStringView path)
{
    m_pLibrary = ResourceLibrary::Open(ToUtf8(path));
    return m_pLibrary != nullptr;
}

CQorResUtil& dbnResUtil()
{
    static CQorResUtil holder;
    return holder;
}

CTemporaryResourceOverride::CTemporaryResourceOverride() : m_hSaved(ResourceLibrary::Current())
{
    if (!dbnResUtil().Handle()) {
        if (const auto path = CQorDirMisc::FindFile(u"qelloc.dll"))
            dbnResUtil().Init(*path);
    }
    ResourceLibrary::SetCurrent(dbnResUtil().Handle());
}

CTemporaryResourceOverride::~CTemporaryResourceOverride()
{
    ResourceLibrary::SetCurrent(m_hSaved);
}
