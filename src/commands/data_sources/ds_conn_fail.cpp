/*
 * Tells the user which data source did not connect and why, and leads on to its configuration.
 * OfferToRepairDataSource runs the dialog modally and turns its end code into the answer: IDOK can
 * come only from OnConfigure, since OnOK is routed to OnCancel.
 */
#include "commands/data_sources/ds_conn_fail.h"

#include "commands/entries.h"
#include "engine/sources/session.h"
#include "host/api/application.h"
#include "res/dialogs/connection_failed.h"
#include "res/strings/common.h"
#include "shell/resource_scope.h"

CDsConnFail::CDsConnFail(CWnd* parent, CStringView dataSource, const CQelDbSession* pSession)
    : CYkUiDialog(IDD_CONNECTION_FAILED, parent), m_strDataSource(dataSource), m_pSession(pSession)
{
    MapCommand(IDC_FAILED_CONFIGURE, [this] { OnConfigure(); });
}

bool CDsConnFail::OnInitDialog()
{
    CYkUiDialog::OnInitDialog();
    // The text starts with a line break, for the command line.
    SetDlgItemText(IDC_FAILED_SOURCE, TrimLeft(FormatString(IDS_CANNOT_CONNECT, m_strDataSource)));
    if (m_pSession)
        SetDlgItemText(IDC_FAILED_REASONS, Join(m_pSession->getRes(), u"\n"));
    GotoDlgCtrl(IDOK);
    return true;
}

void CDsConnFail::OnConfigure()
{
    // The configuration runs while this dialog is still open; giving up there ends this dialog
    // too, as a cancel.
    EndDialog(ConfigureDataSource(m_strDataSource) ? IDOK : IDCANCEL);
}

bool OfferToRepairDataSource(CStringView name, const CQelDbSession* pSession)
{
    const CTemporaryResourceOverride resources;
    return CDsConnFail(ykedGetKrvnFrame(), name, pSession).DoModal() == IDOK;
}
