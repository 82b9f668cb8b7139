#include "engine/sources/login_dialog.h"

#include "host/api/command_line.h"
#include "platform/base/resources.h"
#include "platform/ui/dialogs/dialog.h"
#include "res/dialogs/qel_login.h"
#include "res/strings/engine.h"

namespace {

class LoginDialog : public CDialog {
public:
    LoginDialog(CString prompt, CString& user, CString& password)
        : CDialog(IDD_QEL_LOGIN), m_strPrompt(std::move(prompt)), m_strUser(user), m_strPassword(password)
    {
    }

private:
    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_Text(dx, IDC_QEL_LOGIN_USER, m_strUser);
        DDX_Text(dx, IDC_QEL_LOGIN_PASSWORD, m_strPassword);
    }

    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_QEL_LOGIN_PROMPT, m_strPrompt);
        GotoDlgCtrl(m_strUser.empty() ? IDC_QEL_LOGIN_USER : IDC_QEL_LOGIN_PASSWORD);
        return false;
    }

    CString m_strPrompt;
    CString& m_strUser;
    CString& m_strPassword;
};

} // namespace

bool QelAskForLogin(CStringView dataSource, bool refusedBefore, CString& user, CString& password)
{
    password.clear();
    const CString prompt = FormatString(refusedBefore ? IDS_QEL_LOGIN_REFUSED : IDS_QEL_LOGIN_PROMPT, dataSource);
    return LoginDialog(prompt, user, password).DoModal() == IDOK;
}

bool QelAskForLoginOnCommandLine(CStringView dataSource, CString& user, CString& password)
{
    password.clear();
    if (user.empty()) {
        auto answer = ykedGetString(FormatString(IDS_QEL_USER_PROMPT, dataSource), YkTextInput::Name);
        if (!answer || answer->empty())
            return false;
        user = std::move(*answer);
    }
    auto answer = ykedGetString(FormatString(IDS_QEL_PASSWORD_PROMPT, user, dataSource), YkTextInput::Password);
    if (!answer)
        return false;
    password = std::move(*answer);
    return true;
}
