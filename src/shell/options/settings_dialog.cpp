/*
 * Shows the data-view and query options and writes them to the profile when the user presses OK.
 * OnInitDialog loads the controls from the settings, the click handlers then change only controls,
 * and OnOK writes the whole set. The table kSwitches serves both loading and writing, so an on/off
 * option that has a row there needs no code of its own for either. The zoom factor and the mark
 * colour are handled separately.
 */
#include "shell/options/settings_dialog.h"

#include "platform/ui/dialogs/choosers.h"
#include "res/dialogs/options.h"
#include "res/strings/options.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"
#include "shell/settings.h"

namespace {

using Settings = CQelDbNexusSettings;

// The check boxes and radio buttons, with the option that each one shows.
constexpr std::pair<int, SwitchOption> kSwitches[] = {
    {IDC_OPTIONS_AUTO_PAN, Settings::kAutoPan},
    {IDC_OPTIONS_AUTO_ZOOM, Settings::kAutoZoom},
    {IDC_OPTIONS_MARK_RECORDS, Settings::kMarkRecs},
    {IDC_OPTIONS_ACCUMULATE_OBJECTS, Settings::kAccumulateObjects},
    {IDC_OPTIONS_ACCUMULATE_RECORDS, Settings::kAccumulateRecs},
    {IDC_OPTIONS_NATIVE_SQL, Settings::kSqlPassthru},
    {IDC_OPTIONS_STORE_QUERIES, Settings::kAutoStoreQuery},
    {IDC_OPTIONS_SHOW_LINKED, Settings::kShowRecs},
    {IDC_OPTIONS_SHOW_ALL, Settings::kShowAllRecs},
};

} // namespace

CQelDbNexusSettingsDlg::CQelDbNexusSettingsDlg(CWnd* parent) : CYkUiDialog(IDD_OPTIONS, parent)
{
    MapCommand(IDC_OPTIONS_AUTO_PAN, [this] { OnClickAutoPan(); });
    MapCommand(IDC_OPTIONS_AUTO_ZOOM, [this] { OnClickAutoZoom(); });
    // Both radio buttons share a handler, which reads the new state from the dialog instead of
    // being told which one was clicked.
    MapCommand(IDC_OPTIONS_SHOW_LINKED, [this] { OnClickShowRecords(); });
    MapCommand(IDC_OPTIONS_SHOW_ALL, [this] { OnClickShowRecords(); });
    MapCommand(IDC_OPTIONS_MARK_RECORDS, [this] { OnClickMarkRecords(); });
    MapCommand(IDC_OPTIONS_HELP, [this] { OnDialogHelp(); });
    m_cbColor.onSelEndOk = [this] { OnSelectColor(); };
}

void CQelDbNexusSettingsDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_OPTIONS_MARK_COLOR, m_cbColor);
    DDX_Control(dx, IDC_OPTIONS_MARK_RECORDS, m_chkMarkRecs);
    DDX_Control(dx, IDC_OPTIONS_ZOOM_FACTOR, m_editZoomFactor);
    DDX_Control(dx, IDC_OPTIONS_AUTO_ZOOM, m_chkAutoZoom);
    DDX_Control(dx, IDC_OPTIONS_AUTO_PAN, m_chkAutoPan);
    DDX_Control(dx, IDC_OPTIONS_ACCUMULATE_RECORDS, m_chkAccumulateRecs);
    DDX_Control(dx, IDC_OPTIONS_ACCUMULATE_OBJECTS, m_chkAccumulateObjects);
    DDX_Control(dx, IDC_OPTIONS_NATIVE_SQL, m_chkSqlPassthru);
    DDX_Control(dx, IDC_OPTIONS_STORE_QUERIES, m_chkAutoStoreQuery);
    DDX_Control(dx, IDC_OPTIONS_ZOOM_SPIN, m_spinZoomFactor);
}

bool CQelDbNexusSettingsDlg::OnInitDialog()
{
    SetDialogName(Settings::kDialogName);
    SetDialogHelpTag(u"DataViewAndQueryOptionsDialog");
    SetContextHelpPrefix(u"CONN");
    // The control members attached in DoDataExchange are first used after this call.
    CYkUiDialog::OnInitDialog();

    const Settings& settings = dbNexusSettings();
    for (const auto& [control, option] : kSwitches)
        CheckDlgButton(control, settings.isOn(option));

    // Replaces what the loop has just set: zooming is shown as on only together with panning. With
    // panning off and zooming on in the profile, the box starts unchecked, and OK then stores 0
    // for it unless the user changes that.
    m_chkAutoZoom.SetCheck(settings.isAutoPan() && settings.isAutoZoom());
    m_chkAutoZoom.EnableWindow(settings.isAutoPan());

    const int factor = settings.zoomFactor();
    m_editZoomFactor.m_nMin = Settings::kMinZoomFactor;
    m_editZoomFactor.m_nMax = Settings::kMaxZoomFactor;
    // A stored factor outside the limits becomes the default, not the nearest limit. The check is
    // made here because SetValue takes any number.
    m_editZoomFactor.SetValue(
        factor < Settings::kMinZoomFactor || factor > Settings::kMaxZoomFactor ? Settings::kDefaultZoomFactor : factor);
    // Lets the spin button find the box that it steps.
    m_spinZoomFactor.SetBuddy(&m_editZoomFactor);
    EnableZoomFactor(settings.isAutoZoom());

    const bool showAll = settings.isShowAllRecords() && !settings.isOn(Settings::kShowRecs);
    // When neither option is on, showAll is false and the button for linked records is checked, so
    // the pair does not start without a choice.
    CheckDlgButton(showAll ? IDC_OPTIONS_SHOW_ALL : IDC_OPTIONS_SHOW_LINKED, true);
    // Checking a button from code does not count as a click, so the handler is called directly to
    // bring the dependent controls into line.
    OnClickShowRecords();

    m_cbColor.Fill(settings.markColor());
    // Has to follow OnClickShowRecords, which enables the colour list without looking at the
    // marking box.
    m_cbColor.EnableWindow(showAll && m_chkMarkRecs.GetCheck());
    return true;
}

// Writes every option that the profile takes. Should one fail, the dialog stays open with the user's choices and
// says why.
void CQelDbNexusSettingsDlg::OnOK()
{
    std::error_code error;
    bool written = true;
    // &= does not stop at a failure: the remaining options are still written, and `written` stays
    // false once one has failed.
    const auto write = [&](CStringView name, const auto& value) { written &= SetDialogData(name, value, &error); };
    for (const auto& [control, option] : kSwitches)
        write(option.name, IsDlgButtonChecked(control) ? 1 : 0);
    m_editZoomFactor.ClampValue(); // Enter gets here without the box losing the focus
    write(Settings::kZoomFactor, m_editZoomFactor.GetWindowText());
    // The colour last set, not SelectedColor, which is empty while the last entry holds no colour.
    write(Settings::kMarkColor, m_cbColor.GetColor());
    // What was written before a failure is not taken back. Pressing OK again writes the full set
    // once more.
    if (!written) {
        JexDlgMessageBox(this, IDS_OPTIONS_NOT_WRITTEN, kDefaultCaption, MB_OK,
                         ProfileNotWritten(LoadString(IDS_THE_OPTIONS), error));
        return;
    }
    CYkUiDialog::OnOK();
}

void CQelDbNexusSettingsDlg::OnClickAutoPan()
{
    m_chkAutoZoom.EnableWindow(m_chkAutoPan.GetCheck());
    EnableZoomFactor(m_chkAutoPan.GetCheck());
}

void CQelDbNexusSettingsDlg::OnClickAutoZoom()
{
    EnableZoomFactor(m_chkAutoZoom.GetCheck());
}

void CQelDbNexusSettingsDlg::OnClickShowRecords()
{
    const bool showAll = IsDlgButtonChecked(IDC_OPTIONS_SHOW_ALL);
    m_chkAccumulateRecs.EnableWindow(showAll);
    m_chkMarkRecs.EnableWindow(showAll);
    m_cbColor.EnableWindow(showAll);
}

void CQelDbNexusSettingsDlg::OnClickMarkRecords()
{
    m_cbColor.EnableWindow(m_chkMarkRecs.GetCheck());
}

void CQelDbNexusSettingsDlg::OnSelectColor()
{
    std::optional<int> chosen = m_cbColor.SelectedColor();
    // The last entry always opens the chooser, starting from the colour that the entry holds, or
    // from the default if it holds none.
    if (m_cbColor.IsOtherSelected())
        chosen = ChoosePaletteColor(this, chosen.value_or(Settings::kDefaultMarkColor));
    // Sets the colour even when nothing was chosen, because the list has already moved to the last
    // entry. With green (3) before and no colour from the chooser, SetColor(3) selects green
    // again.
    m_cbColor.SetColor(chosen.value_or(m_cbColor.GetColor()));
}

// The words around the box look as it does.
void CQelDbNexusSettingsDlg::EnableZoomFactor(bool enable)
{
    m_editZoomFactor.EnableWindow(enable);
    m_spinZoomFactor.EnableWindow(enable);
    EnableDlgItem(IDC_OPTIONS_ZOOM_LABEL, enable);
    EnableDlgItem(IDC_OPTIONS_ZOOM_UNIT, enable);
}

bool ShowOptionsDialog(CWnd* parent)
{
    // Made before the dialog and kept until DoModal returns, so the template and the strings
    // loaded meanwhile are covered too.
    const CTemporaryResourceOverride resources;
    return CQelDbNexusSettingsDlg(parent).DoModal() == IDOK;
}
