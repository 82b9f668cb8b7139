/*
 * Shows a list of names in one modal dialog and turns the user's selection back into names or
 * engine objects. The static functions gather the Choices, the constructor stores them, and Choose
 * runs the dialog and returns the text that OnOK left in m_strResult. Several names travel as one
 * text joined by ";", which SelectSeveral takes apart again with SplitOffLastName. The free
 * functions at the end each tie one kind of object to a prompt and an action.
 */
#include "links/templates/picker.h"

#include "engine/links/link_system.h"
#include "engine/records/record_lists.h"
#include "host/api/application.h"
#include "res/dialogs/object_picker.h"
#include "res/strings/common.h"
#include "res/strings/templates.h"
#include "shell/resource_scope.h"

#include <utility>

namespace {

template <class Record>
std::vector<CString> NamesOf(const CQelList<Record>& records)
{
    std::vector<CString> names;
    for (const auto& record : records)
        names.push_back(record->getName(kQelRecordName));
    return names;
}

} // namespace

CYkDlgSelect::Choices CYkDlgSelect::LinkTemplates()
{
    return LinkTemplates(CQelObj::getL().getTabList(CQelPath::Any()));
}

CYkDlgSelect::Choices CYkDlgSelect::LinkTemplates(const CQelList<CQelLTable>& given)
{
    return {NamesOf(given), IDS_PICKER_NO_LINK_TEMPLATES};
}

CYkDlgSelect::Choices CYkDlgSelect::LabelTemplates(const CQelPath& table)
{
    // Label templates pass through OwnTemplateNames, so one without kQelAccessAll is not offered;
    // link templates and queries are listed unfiltered.
    return {OwnTemplateNames(CQelObj::getL().getLabelList(table)), IDS_PICKER_NO_LABEL_TEMPLATES};
}

CYkDlgSelect::Choices CYkDlgSelect::Queries()
{
    return {NamesOf(CQelDwgQueries().getList()), IDS_PICKER_NO_QUERIES};
}

CYkDlgSelect::CYkDlgSelect(Choices choices, int promptId, PickerAction action, Mode mode)
    : CYkUiDialog(IDD_OBJECT_PICKER, ykedGetKrvnFrame()), m_choices(std::move(choices)), m_nPromptId(promptId),
      m_action(action), m_mode(mode)
{
    MapCommand(IDC_PICKER_ACCEPT, [this] { OnOK(); });
    MapCommand(IDC_PICKER_NEW, [this] { OnNew(); });
    MapCommand(IDC_PICKER_HELP, [this] { OnDialogHelp(); });
    m_list.onSelChange = [this] { OnSelChange(); };
    if (action == PickerAction::Continue)
        m_list.onDblClk = [this] { OnOK(); };
}

CString CYkDlgSelect::Choose()
{
    const CTemporaryResourceOverride resources;
    // The return value is not needed: only OnOK sets m_strResult, so cancelling and choosing New
    // both give an empty text, and IsNewChosen tells the two apart.
    DoModal();
    return m_strResult;
}

void CYkDlgSelect::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_PICKER_LIST, m_list);
}

bool CYkDlgSelect::OnInitDialog()
{
    SetDialogName(u"select_adatabase_object_dialog");
    SetContextHelpPrefix(u"CONN");
    CYkUiDialog::OnInitDialog();

    ShowDlgItem(IDC_PICKER_NEW, m_mode == Mode::OneOrNew);
    SetWindowText(LoadString(IDS_PICKER_TITLE));
    SetDlgItemText(IDC_PICKER_PROMPT, LoadString(m_nPromptId));
    SetDlgItemText(IDC_PICKER_ACCEPT,
                   LoadString(m_action == PickerAction::Continue ? IDS_BUTTON_CONTINUE : IDS_BUTTON_OK));

    for (const CString& name : m_choices.names)
        m_list.AddString(name);
    if (m_choices.names.empty()) {
        // The explanation stands in the list like a name, so the list and the accept button are
        // disabled to keep it from being returned as one.
        m_list.AddString(LoadString(m_choices.emptyTextId));
        m_list.EnableWindow(false);
        EnableDlgItem(IDC_PICKER_ACCEPT, false);
        SetDefID(IDCANCEL);
        GotoDlgCtrl(IDCANCEL);
    } else {
        m_list.SetCurSel(0);
        GotoDlgCtrl(IDC_PICKER_ACCEPT);
    }
    return false;
}

void CYkDlgSelect::OnSelChange()
{
    // Outside Several mode the selection is cut back to the caret item, so that OnOK passes on a
    // single name that callers can look up directly.
    if (m_mode != Mode::Several)
        m_list.SetCurSel(m_list.GetCaretIndex());
}

void CYkDlgSelect::OnOK()
{
    std::vector<CString> chosen;
    for (const int index : m_list.GetSelItems())
        chosen.push_back(m_list.GetText(index));
    m_strResult = Join(chosen, u";");
    EndDialog(IDOK);
}

void CYkDlgSelect::OnNew()
{
    m_bNewChosen = true;
    EndDialog(IDOK);
}

CString SplitOffLastName(CString& names)
{
    const size_t separator = names.rfind(u';');
    if (separator == CString::npos || separator + 1 == names.size())
        return std::exchange(names, {});
    // From "A;B;C" this returns "C" and leaves "A;B"; the final "A" has no separator and is handed
    // over whole, which empties the list and ends the loop in SelectSeveral.
    CString last = names.substr(separator + 1);
    names.resize(separator);
    return last;
}

std::vector<CString> SelectSeveral(CYkDlgSelect::Choices choices, int promptId)
{
    CString rest =
        CYkDlgSelect(std::move(choices), promptId, PickerAction::Apply, CYkDlgSelect::Mode::Several).Choose();
    std::vector<CString> names;
    while (!rest.empty())
        names.push_back(SplitOffLastName(rest));
    return names;
}

std::shared_ptr<const CQelLTable> SelectLinkTemplate(int promptId, PickerAction action)
{
    // The dialog yields only a name, so the template is looked up afterwards; after a cancel that
    // name is empty.
    return CQelObj::getL().getTable(CYkDlgSelect(CYkDlgSelect::LinkTemplates(), promptId, action).Choose());
}

std::shared_ptr<const CQelLLabelDef> SelectLabelTemplate(int promptId, PickerAction action)
{
    return CQelObj::getL().getLabel(CYkDlgSelect(CYkDlgSelect::LabelTemplates(), promptId, action).Choose());
}

CString SelectDrawingQuery()
{
    // Continue also lets a double click accept, which Apply in the next function does not.
    return CYkDlgSelect(CYkDlgSelect::Queries(), IDS_PICK_QUERY_TO_EDIT, PickerAction::Continue).Choose();
}

CString SelectDrawingQueryForTree()
{
    return CYkDlgSelect(CYkDlgSelect::Queries(), IDS_PICK_QUERY_TO_VIEW, PickerAction::Apply).Choose();
}

std::vector<CString> SelectDrawingQueries(int promptId)
{
    return SelectSeveral(CYkDlgSelect::Queries(), promptId);
}
