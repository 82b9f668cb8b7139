/*
 * Runs the toolbar window above the rows: maps its commands, fills the two template lists, and
 * decides what is enabled. The link mode is kept in no field; it is the command that the first
 * toolbar button carries, which SetLinkMode writes and the menu checks and enabling tests read
 * back. The busy flag and the chosen link template feed CanLookUpLinks, on which both lookups and
 * the auto view depend. LoadLinkTemplates and LoadLabelTemplates follow the data view's path, so
 * they have to run again when it changes. OnReQuery picks its action by the query state.
 */
#include "dataview/frame/rows_frame.h"

#include "dataview/command_ids.h"
#include "dataview/rows/rows_doc.h"
#include "dataview/rows/rows_view.h"
#include "engine/links/link_system.h"
#include "host/api/command_line.h"
#include "host/api/documents.h"
#include "platform/ui/menu.h"
#include "query/entries.h"
#include "res/strings/data_view.h"
#include "shell/globals.h"
#include "shell/krvn_menu.h"
#include "shell/resource_scope.h"

#include <array>

namespace {

constexpr int kLinkButton = 0;

// One row ties a mode to its button command, icon, popup command and host menu item. A new mode
// needs a row in the table below, or SetLinkMode ignores it.
struct LinkMode {
    CJexDataView::eLinkMode mode;
    int buttonCommand;
    CStringView icon;
    int popupCommand;
    eDataViewMenuItem hostMenuItem;
};

constexpr std::array<LinkMode, 3> kLinkModes{{
    {CJexDataView::eLinkMode::Link, ID_CREATE_LINK, u"link", ID_LINK_MODE_LINK, eDataViewMenuItem::LinkToObject},
    {CJexDataView::eLinkMode::Label, ID_CREATE_LABEL, u"label", ID_LINK_MODE_LABEL, eDataViewMenuItem::Label},
    {CJexDataView::eLinkMode::LinkAndLabel, ID_CREATE_ATTACHED_LABEL, u"attached_label", ID_LINK_MODE_LINK_AND_LABEL,
     eDataViewMenuItem::LinkAndLabel},
}};

template <class Record>
std::vector<CString> NamesOf(const CQelList<Record>& records)
{
    std::vector<CString> names;
    for (const auto& record : records)
        names.push_back(record->getName(kQelRecordName));
    return names;
}

} // namespace

CJexRowsFrame::CJexRowsFrame(CJexDataView& dataView) : m_pDataView(&dataView)
{
    m_wndToolBar.onDropDown = [this](int button) { OnDropDown(button); };
    m_wndToolBar.onToolTipNotify = [this](int command, bool overArrow) { return OnToolTipNotify(command, overArrow); };
    MapCommands();
}

void CJexRowsFrame::MapCommands()
{
    MapCommand(ID_AUTO_VIEW_OBJECTS, [this] { OnAutoObjects(); });
    MapCommand(ID_AUTO_VIEW_RECORDS, [this] { OnAutoRecords(); });
    MapCommand(ID_REQUERY, [this] { OnReQuery(); });
    MapCommand(ID_LINK_MODE_LINK, [this] { OnLinkMenuLink(); });
    MapCommand(ID_LINK_MODE_LABEL, [this] { OnLinkMenuLabel(); });
    MapCommand(ID_LINK_MODE_LINK_AND_LABEL, [this] { OnLinkMenuLinkLabel(); });

    for (const LinkMode& mode : kLinkModes) {
        MapUpdateCommand(mode.buttonCommand, [this](CCmdUI& ui) { OnUpdateLinkButton(ui); });
        // The captured row belongs to the constant table, so the reference stays valid after the
        // loop.
        MapUpdateCommand(mode.popupCommand,
                         [this, &mode](CCmdUI& ui) { ui.SetCheck(GetCurrentLinkButton() == mode.buttonCommand); });
    }
    for (const int command : {ID_ROWS_SETTINGS, ID_FILE_PRINT, ID_REQUERY})
        MapUpdateCommand(command, [this](CCmdUI& ui) { OnUpdateDefault(ui); });
    MapUpdateCommand(ID_VIEW_LINKED_OBJECTS, [this](CCmdUI& ui) { OnUpdateViewObjects(ui); });
    MapUpdateCommand(ID_VIEW_LINKED_RECORDS, [this](CCmdUI& ui) { OnUpdateViewRecords(ui); });
    MapUpdateCommand(ID_AUTO_VIEW_OBJECTS, [this](CCmdUI& ui) { OnUpdateAutoObjects(ui); });
    MapUpdateCommand(ID_AUTO_VIEW_RECORDS, [this](CCmdUI& ui) { OnUpdateAutoRecords(ui); });
}

// Also while the entry for a new template is chosen: linking then begins by making one.
void CJexRowsFrame::OnUpdateLinkButton(CCmdUI& ui) const
{
    ui.Enable(!IsFrameBusy());
}

// The check follows the toggle even while the command is disabled, so a busy frame still shows
// which lookup is on.
void CJexRowsFrame::OnUpdateAutoView(CCmdUI& ui, AutoView view) const
{
    ui.Enable(CanLookUpLinks());
    ui.SetCheck(GetAutoView() == view);
}

void CJexRowsFrame::ToggleAutoView(AutoView view)
{
    // Both flags are written together, so at most one is set: with Objects on, toggling Records
    // turns Objects off and Records on, and toggling Records again leaves both off.
    const bool on = GetAutoView() != view;
    m_bAutoObjects = on && view == AutoView::Objects;
    m_bAutoRecords = on && view == AutoView::Records;
}

bool CJexRowsFrame::OnCreate()
{
    const CTemporaryResourceOverride resources;
    if (!m_wndToolBar.Create(*this, IDR_ROWS_TOOLBAR))
        return false;
    m_wndToolBar.AddComboBox(m_cbLinkTemplates, kLinkTemplateComboId);
    m_wndToolBar.AddComboBox(m_cbLabelTemplates, kLabelTemplateComboId);
    m_cbLinkTemplates.SetToolTip(LoadString(IDS_TIP_LINK_TEMPLATE_LIST));
    m_cbLabelTemplates.SetToolTip(LoadString(IDS_TIP_LABEL_TEMPLATE_LIST));
    return true;
}

void CJexRowsFrame::OnDestroy()
{
    // The records are committed as the window goes; its destruction goes on whatever comes of the
    // commit.
    m_pDataView->Commit();
}

// Builds the title from the parts that apply. A writable table Roads in the document Plan gives
// the base title and then " - Roads ( Plan )". Without records just the base title and the
// document remain, and an empty table name means a query result.
void CJexRowsFrame::UpdateFrameTitle()
{
    const CTemporaryResourceOverride resources;
    const CJexRowsView& view = *m_pDataView->GetView();
    const CString& table = view.GetDocument().GetQorTable();
    CString title = LoadString(IDS_DATA_VIEW_TITLE);
    if (view.GetRecordset() != nullptr)
        title += u" - " + (table.empty() ? LoadString(IDS_QUERY_RESULT_TITLE) : table);
    if (const YkApDocument* document = m_pDataView->GetKrvnDocument())
        title += u" ( " + document->title() + u" )";
    if (view.GetRecordset() != nullptr && view.IsDataViewReadOnly())
        title += LoadString(IDS_READ_ONLY_SUFFIX);
    m_pDataView->SetTitle(title);
}

void CJexRowsFrame::SetMessageText(CStringView text)
{
    if (text.empty())
        return;
    ykutPrintf(CString(text) + u'\n');
    ykedPostCommandPrompt();
}

void CJexRowsFrame::SetMessageText(int stringId)
{
    const CTemporaryResourceOverride resources;
    SetMessageText(LoadString(stringId));
}

void CJexRowsFrame::OnSetPreviewMode(bool preview)
{
    m_wndToolBar.ShowWindow(!preview);
    m_pDataView->GetView()->ShowWindow(!preview);
}

void CJexRowsFrame::LoadLinkTemplates()
{
    const CTemporaryResourceOverride resources;
    const CQelPath* path = m_pDataView->GetPath();
    // A query, a label template or the any-name value names no link template. The preferred name
    // is then empty, and Load selects the first template, or the new entry when there is no other.
    // Without a path the list holds the new entry alone and is disabled.
    const bool fromTemplate = path != nullptr && path->isA() != kQelQuery && path->isA() != kQelLLabelDef &&
                              path->getName(kQelRecordName) != kQelAnyName;
    m_cbLinkTemplates.EnableWindow(path != nullptr);
    m_cbLinkTemplates.Load(LoadString(IDS_NEW_LINK_TEMPLATE_ENTRY),
                           path != nullptr ? NamesOf(CQelObj::getL().getTabList(*path)) : std::vector<CString>(),
                           fromTemplate ? path->getName(kQelRecordName) : CString());
}

void CJexRowsFrame::LoadLabelTemplates()
{
    const CTemporaryResourceOverride resources;
    const CQelPath* path = m_pDataView->GetPath();
    // The counterpart of the test in LoadLinkTemplates: for one path, at most one of the two lists
    // gets a preferred name.
    const bool fromTemplate = path != nullptr && path->isA() == kQelLLabelDef;
    m_cbLabelTemplates.EnableWindow(path != nullptr);
    m_cbLabelTemplates.Load(LoadString(IDS_NEW_LABEL_TEMPLATE_ENTRY),
                            path != nullptr ? NamesOf(CQelObj::getL().getLabelList(*path)) : std::vector<CString>(),
                            fromTemplate ? path->getName(kQelRecordName) : CString());
}

bool CJexRowsFrame::SelectLinkTemplate(CStringView name)
{
    return m_cbLinkTemplates.SelectString(name) != CComboBox::kNone;
}

bool CJexRowsFrame::SelectLabelTemplate(CStringView name)
{
    return m_cbLabelTemplates.SelectString(name) != CComboBox::kNone;
}

bool CJexRowsFrame::IsLinkTemplateSelected(bool fNewEntryValid) const
{
    // With fNewEntryValid the entry for a new template counts as a selection too.
    return fNewEntryValid ? m_cbLinkTemplates.GetCurSel() != CComboBox::kNone : m_cbLinkTemplates.IsTemplateChosen();
}

bool CJexRowsFrame::AddLinkOrLabelTemplate(bool bLinkTemplate, CStringView name, bool fSelect)
{
    return Templates(bLinkTemplate).Add(name, fSelect);
}

bool CJexRowsFrame::DeleteLinkOrLabelTemplate(bool bLinkTemplate, CStringView name)
{
    return Templates(bLinkTemplate).Delete(name);
}

bool CJexRowsFrame::ModifyLinkOrLabelTemplate(bool bLinkTemplate, CStringView oldName, CStringView newName)
{
    return Templates(bLinkTemplate).Rename(oldName, newName);
}

int CJexRowsFrame::GetCurrentLinkButton() const
{
    return m_wndToolBar.GetItemID(kLinkButton);
}

void CJexRowsFrame::SetLinkMode(CJexDataView::eLinkMode mode)
{
    const CTemporaryResourceOverride resources;
    const auto* found = std::ranges::find(kLinkModes, mode, &LinkMode::mode);
    if (found == kLinkModes.end())
        return;
    // The button comes first, because CheckMenuLinkMode reads the mode back from it. The mode
    // Label, for example, puts ID_CREATE_LABEL and the icon "label" on it.
    m_wndToolBar.SetButtonInfo(kLinkButton, found->buttonCommand, found->icon);
    CheckMenuLinkMode();
}

void CJexRowsFrame::CheckMenuLinkMode() const
{
    for (const LinkMode& mode : kLinkModes)
        dbnKrvnMenu.checkDataViewMenuItem(mode.hostMenuItem, GetCurrentLinkButton() == mode.buttonCommand);
}

void CJexRowsFrame::OnDropDown(int button)
{
    const CTemporaryResourceOverride resources;
    // A pick from the popup comes back to this window as one of the ID_LINK_MODE commands, which
    // MapCommands ties to SetLinkMode.
    if (const auto menu = CMenu::LoadMenu(IDR_LINK_MODE_MENU))
        menu->TrackPopupMenu(m_wndToolBar.GetDropDownPoint(button), *this);
}

// The answer is a string ID. The tip for ID_REQUERY follows the query state, as OnReQuery does;
// otherwise the command's own number serves as the string ID.
int CJexRowsFrame::OnToolTipNotify(int command, bool overArrow) const
{
    if (overArrow)
        return IDS_TIP_LINK_MODE;
    if (command == ID_REQUERY && m_pDataView->GetQueryState() == eQueryInfoState::Query)
        return IDS_TIP_RETURN_TO_QUERY;
    if (command == ID_REQUERY && m_pDataView->GetQueryState() == eQueryInfoState::LinkSelect)
        return IDS_TIP_RETURN_TO_LINK_SELECT;
    return command;
}

// Unlike EnableLinkButtons, this needs a template that exists: the new entry does not count.
bool CJexRowsFrame::CanLookUpLinks() const
{
    return m_pDataView->GetYkDbDatabase() != nullptr && !IsFrameBusy() && m_cbLinkTemplates.IsTemplateChosen();
}

bool CJexRowsFrame::EnableViewObjects() const
{
    return CanLookUpLinks() && m_pDataView->GetView()->EnableLink();
}

bool CJexRowsFrame::EnableLinkButtons() const
{
    const int button = GetCurrentLinkButton();
    // A plain label needs no link template and a plain link no label template; the attached label
    // needs a selection in both lists. The entry for a new template is enough. The busy state is
    // not tested here, unlike in OnUpdateLinkButton.
    const bool linkChosen = button == ID_CREATE_LABEL || m_cbLinkTemplates.GetCurSel() != CComboBox::kNone;
    const bool labelChosen = button == ID_CREATE_LINK || m_cbLabelTemplates.GetCurSel() != CComboBox::kNone;
    return m_pDataView->GetYkDbDatabase() != nullptr && linkChosen && labelChosen &&
           m_pDataView->GetView()->EnableLink();
}

void CJexRowsFrame::SetFrameBusy(bool fBusy, bool fSetPreview)
{
    m_bReady = !fBusy;
    // Walks the enum by number from ViewLinkedObjects to Replace, so the items between have to
    // stay consecutive, and an item outside that range is not reached.
    for (int index = static_cast<int>(eDataViewMenuItem::ViewLinkedObjects);
         index <= static_cast<int>(eDataViewMenuItem::Replace); ++index) {
        const auto item = static_cast<eDataViewMenuItem>(index);
        if (fSetPreview || item != eDataViewMenuItem::PrintPreview)
            dbnKrvnMenu.enableDataViewMenuItem(item, m_bReady);
    }
}

void CJexRowsFrame::EnableForSelect(bool fEnable)
{
    m_cbLinkTemplates.EnableWindow(fEnable);
    m_cbLabelTemplates.EnableWindow(fEnable);
    SetFrameBusy(!fEnable, true);
}

void CJexRowsFrame::OnReQuery()
{
    if (m_pDataView->GetPath() == nullptr)
        return;
    // Running the new query releases the data view's own path.
    const std::unique_ptr<CQelPath> path = QelClone(*m_pDataView->GetPath());
    const CTemporaryResourceOverride resources;
    // From a table a new query is begun on the same path, from a query the user goes back to it,
    // and from a link selection the selecting resumes in the data view's document.
    switch (m_pDataView->GetQueryState()) {
    case eQueryInfoState::Table:
        StartQueryNew(m_pDataView, *path);
        break;
    case eQueryInfoState::Query:
        StartRequery(m_pDataView);
        break;
    case eQueryInfoState::LinkSelect:
        StartLinkSelect(m_pDataView, path.get(), m_pDataView->GetKrvnDocument(), LinkSelectMode::Resume);
        break;
    }
}
