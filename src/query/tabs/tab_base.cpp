/*
 * Gives the query pages their common parts: start-up, the modified flag, the two indicator check
 * boxes, and the question before criteria are dropped. OnInitDialog calls virtual methods that
 * work on the derived page's controls, so a page must attach these before it calls this version.
 * The indicator values are shared by the pages and changed through the main dialog, whereas the
 * modified flag belongs to one page. SetModified also resets the main dialog's m_handOver.kept,
 * which affects the order of steps in DiscardCriteriaFor.
 */
#include "query/tabs/tab_base.h"

#include "platform/ui/controls/item_list.h"
#include "query/dialogs/dlg_base.h"
#include "res/dialogs/query_quick_tab.h"
#include "res/strings/common.h"
#include "res/strings/query.h"
#include "shell/messages.h"

namespace {

constexpr CStringView kIndicatorRecords = u"IndicatorRecords";
constexpr CStringView kIndicatorObjects = u"IndicatorObjects";

} // namespace

CJexTabBase::CJexTabBase(CJexDlgBase& mainDialog, int templateId, CStringView name, CStringView helpTag)
    : CYkUiTabChildDialog(templateId), m_mainDialog(mainDialog)
{
    SetContextHelpPrefix(kQueryHelpPrefix);
    SetDialogHelpTag(mainDialog.IsLinkSelect() ? u"link_select" : helpTag);
    if (!mainDialog.IsLinkSelect())
        SetDialogName(name);
    MapCommand(IDC_INDICATE_RECORDS, [this] { OnClickIndicatorRecords(); });
    MapCommand(IDC_INDICATE_OBJECTS, [this] { OnClickIndicatorObjects(); });
}

bool CJexTabBase::OnInitDialog()
{
    CYkUiTabChildDialog::OnInitDialog();
    RefillFields();
    ShowIndicators();
    // Comes last, because filling the controls can itself mark the page as modified.
    ClearModified();
    return false;
}

bool CJexTabBase::PreTranslateMessage(const KeyEvent& key)
{
    return key.key == Key::Return && OnEnterKey();
}

void CJexTabBase::SetModified()
{
    m_bModified = true;
    m_mainDialog.m_handOver.kept = false;
}

JexIndicators& CJexTabBase::Indicators()
{
    static JexIndicators indicators;
    return indicators;
}

void CJexTabBase::ShowIndicators()
{
    CheckDlgButton(IDC_INDICATE_RECORDS, Indicators().records);
    CheckDlgButton(IDC_INDICATE_OBJECTS, Indicators().objects);
}

void CJexTabBase::LoadIndicatorSettings()
{
    // A setting that was never stored leaves the current value as it is.
    m_mainDialog.SetIndicators({m_mainDialog.GetDialogData(kIndicatorRecords).value_or(Indicators().records) != 0,
                                m_mainDialog.GetDialogData(kIndicatorObjects).value_or(Indicators().objects) != 0});
}

void CJexTabBase::SaveIndicatorSettings()
{
    // Working on an existing query must not change what the next new one starts with.
    if (!m_mainDialog.IsNewQuery())
        return;
    m_mainDialog.SetDialogData(kIndicatorRecords, Indicators().records);
    m_mainDialog.SetDialogData(kIndicatorObjects, Indicators().objects);
}

void CJexTabBase::OnClickIndicatorRecords()
{
    const bool records = IsDlgButtonChecked(IDC_INDICATE_RECORDS);
    // Clearing this box sets the other one, so that one of the two remains: with records off, the
    // result is {false, true} whatever objects was.
    m_mainDialog.SetIndicators({records, !records || Indicators().objects});
    SetModified();
}

void CJexTabBase::OnClickIndicatorObjects()
{
    // While the records box is disabled, objects cannot be cleared, since that would switch
    // records on.
    const bool objects = IsDlgButtonChecked(IDC_INDICATE_OBJECTS) || !Item(IDC_INDICATE_RECORDS).IsWindowEnabled();
    m_mainDialog.SetIndicators({!objects || Indicators().records, objects});
    SetModified();
}

bool CJexTabBase::DiscardCriteriaFor(JexQueryTab target)
{
    m_mainDialog.m_handOver.kept = false;
    // Unmodified criteria are left without a question, and the target is not emptied.
    if (!IsModified())
        return true;
    if (JexDlgMessageBox(&m_mainDialog, IDS_ASK_DISCARD_CRITERIA, IDS_QUERY_CAPTION, MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return false;
    ClearModified();
    m_mainDialog.Tab(target).ClearCriteria();
    // Must follow ClearCriteria: emptying the target's controls may run SetModified, which resets
    // this flag.
    m_mainDialog.m_handOver.kept = true;
    return true;
}

void CJexTabBase::ShowControls(std::initializer_list<int> ids, bool show)
{
    for (const int id : ids)
        ShowDlgItem(id, show);
}

void CJexTabBase::FillList(CItemList& list, std::span<const CString> entries)
{
    list.ResetContent();
    for (const CString& entry : entries)
        list.AddString(entry);
}
