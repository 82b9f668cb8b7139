#include "engine/sources/session.h"

#include "engine/sources/database_system.h"
#include "engine/sources/login_dialog.h"
#include "engine/sources/provider_calls.h"
#include "engine/system.h"
#include "engine/upi.h"
#include "host/api/variables.h"
#include "platform/base/resources.h"
#include "platform/provider/connect.h"
#include "platform/ui/application.h"
#include "platform/ui/wnd.h"
#include "res/strings/engine.h"
#include "sqlsupport/session.h"

namespace {

CWnd* g_pRefreshWindow = nullptr;

DataLink WithLogin(DataLink link, CStringView user, CStringView password)
{
    if (!user.empty())
        link.Set(kLinkUserId, user);
    if (!password.empty()) {
        link = link.WithoutPassword();
        link.Set(kLinkPassword, password);
    }
    return link;
}

// While CMDDIA is 0 a login is asked on the command line, and so it is in a script, where no one would see a dialog.
bool AsksInDialog()
{
    const CWinApp* application = AfxGetApp();
    return ykedGetShortVar(kYkVarCmdDia) != 0 && !(application && application->IsUnattended());
}

} // namespace

void qelUpiSetDbNxsHwnd(CWnd* window)
{
    g_pRefreshWindow = window;
}

CQelDbSession::CQelDbSession(CStringView dataSource)
    : m_strName(dataSource), m_pQorSession(std::make_unique<CQorSession>())
{
}

CQelDbSession::~CQelDbSession() = default;

bool CQelDbSession::connect(CStringView user, CStringView password, bool mayAsk)
{
    if (isConnected())
        return true;
    disconnect(); // a connection that was lost
    errClear();
    const auto file = QelDataLinkPath(m_strName);
    std::error_code error;
    const auto link = file ? ReadDataLinkFile(*file, error) : std::nullopt;
    if (!link) {
        const bool missing = !file || error == std::errc::no_such_file_or_directory;
        errPush(FormatString(missing ? IDS_QEL_NO_DATA_LINK : IDS_QEL_BAD_DATA_LINK, m_strName, error.message()));
        return false;
    }
    if (!logIn(*link, file->parent_path(), user, password, mayAsk))
        return false;

    ++getDb().m_stats.connections;
    if (const CQelPath* current = getQelCSys().getCurrent(); current && getDb().getSession(*current) == this)
        useSchemaOf(*current);
    getQelCSys().tellReactors(isA(), [this](CQelObjReactor& reactor) { reactor.appended(nullptr, *this); });
    if (g_pRefreshWindow)
        g_pRefreshWindow->PostMessage(kQelRefreshDataSourceMessage, m_strName);
    return true;
}

bool CQelDbSession::logIn(const DataLink& link, const std::filesystem::path& folder, CStringView user,
                          CStringView password, bool mayAsk)
{
    CQelDbSys::Login login = getDb().m_sources[m_strName].login;
    if (!user.empty())
        login.user = user;
    if (!password.empty())
        login.password = password;
    // The dialog asks until it is cancelled; the command line asks once, and a refusal then stays in the diagnostics.
    bool askedOnCommandLine = false;
    for (;;) {
        const HRESULT result = attach(WithLogin(link, login.user, login.password), folder);
        if (!Failed(result))
            break;
        if (result != DB_SEC_E_AUTH_FAILED || !mayAsk || askedOnCommandLine)
            return false;
        if (login.user.empty())
            login.user = link.Get(kLinkUserId);
        const bool inDialog = AsksInDialog();
        askedOnCommandLine = !inDialog;
        const bool answered = inDialog ? QelAskForLogin(m_strName, !login.password.empty(), login.user, login.password)
                                       : QelAskForLoginOnCommandLine(m_strName, login.user, login.password);
        if (!answered)
            return false;
    }
    getDb().rememberLogin(m_strName, login.password, login.user);
    return true;
}

HRESULT CQelDbSession::attach(const DataLink& link, const std::filesystem::path& folder)
{
    const QelStopwatch stopwatch(getDb().m_stats.connectMilliseconds);
    std::shared_ptr<IDBSession> provider;
    const HRESULT result = ConnectDataLink(link, folder, provider);
    errClear();
    if (Failed(result)) {
        for (DbErrorRecord& record : TakeErrorInfo())
            errPush(std::move(record.description));
    } else {
        m_pQorSession->Attach(std::move(provider));
    }
    return result;
}

bool CQelDbSession::disconnect()
{
    if (IDBSession* provider = m_pQorSession->Provider()) {
        provider->Close();
        m_pQorSession->Attach(nullptr);
        getQelCSys().tellReactors(isA(), [this](CQelObjReactor& reactor) { reactor.erased(nullptr, *this, true); });
    }
    return true;
}

bool CQelDbSession::isConnected() const
{
    return m_pQorSession->IsConnected();
}

bool CQelDbSession::isLost() const
{
    return m_pQorSession->Provider() != nullptr && !isConnected();
}

CQorSession* CQelDbSession::getQorSession() const
{
    return isConnected() ? m_pQorSession.get() : nullptr;
}

IDBSession* CQelDbSession::getProvider() const
{
    return isConnected() ? m_pQorSession->Provider() : nullptr;
}

bool CQelDbSession::checkOp(std::uint32_t capability) const
{
    return isConnected() && capability == kQelOpTransactions;
}

void CQelDbSession::useSchemaOf(const CQelPath& path)
{
    if (isConnected())
        m_pQorSession->MakeCurrent(path.getName(kQelCatName), path.getName(kQelSchemaName));
}
