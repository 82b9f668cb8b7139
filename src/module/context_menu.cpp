#include "module/context_menu.h"

#include "engine/engine.h"
#include "host/api/application.h"
#include "host/api/selection.h"
#include "links/entries.h"
#include "manager/entries.h"
#include "res/strings/common.h"
#include "res/strings/context_menu.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

#include <algorithm>
#include <set>

CQelContextMenu dbnContextMenu;

namespace {

using enum CQelContextMenu::Item;
using State = CQelContextMenu::State;

struct Entry {
    int id = 0;
    int textId = 0;
};

constexpr Entry kSeparator;
constexpr Entry kManager{kLinkManager, IDS_MENU_LINK_MANAGER};
constexpr Entry kDeleteAll{kDeleteLinks, IDS_MENU_DELETE_ALL_LINKS};
constexpr Entry kReload{kReloadLabels, IDS_MENU_RELOAD};
constexpr Entry kRestore{kRestoreLabels, IDS_MENU_RESTORE};
constexpr Entry kChange{kChangeLabelTemplate, IDS_MENU_CHANGE_TEMPLATE};
constexpr Entry kDetach{kDetachLabel, IDS_MENU_DETACH};
constexpr Entry kDeleteLabel{kDeleteLabelKeepLink, IDS_MENU_DELETE_LABEL};
constexpr Entry kShow{kShowLabels, IDS_MENU_SHOW};
constexpr Entry kHide{kHideLabels, IDS_MENU_HIDE};
constexpr Entry kShowAll{kShowLabels, IDS_MENU_SHOW_ALL};
constexpr Entry kHideAll{kHideLabels, IDS_MENU_HIDE_ALL};

constexpr Entry kMenuLinks[] = {kManager, {kDeleteLinks, IDS_MENU_DELETE_LINK}, {kExportLinks, IDS_MENU_EXPORT}};
constexpr Entry kMenuLinksMany[] = {kManager, kDeleteAll};
constexpr Entry kMenuLinksSeveral[] = {kDeleteAll};
constexpr Entry kMenuLinksMixed[] = {{kDeleteLinksAndLabels, IDS_MENU_DELETE_LINKS_AND_LABELS}};

constexpr Entry kMenuLabelLinks[] = {{kLabelLinks, IDS_MENU_CREATE_LABEL}};
constexpr Entry kMenuLabels[] = {kReload,      kRestore,   kChange, kSeparator, kDetach,
                                 kDeleteLabel, kSeparator, kShow,   kHide};
constexpr Entry kMenuLabelsMixed[] = {kReload,      kRestore,   kChange,  kSeparator, kDetach,
                                      kDeleteLabel, kSeparator, kShowAll, kHideAll};
constexpr Entry kMenuLabelsMany[] = {kReload,
                                     kRestore,
                                     kSeparator,
                                     {kDetachLabels, IDS_MENU_DETACH_ALL},
                                     {kDeleteLabelsKeepLinks, IDS_MENU_DELETE_ALL_LABELS},
                                     kSeparator,
                                     kShowAll,
                                     kHideAll};
constexpr Entry kMenuFreeLabel[] = {kReload,
                                    kRestore,
                                    kChange,
                                    kSeparator,
                                    {kAttachLabel, IDS_MENU_ATTACH},
                                    {kDeleteFreeLabel, IDS_MENU_DELETE_FREE_LABEL},
                                    kSeparator,
                                    kShow,
                                    kHide};

YkContextMenuItem Submenu(int titleId, std::span<const Entry> entries)
{
    YkContextMenuItem menu{.text = LoadString(titleId)};
    for (const Entry& entry : entries)
        menu.items.push_back({.text = entry.textId != 0 ? LoadString(entry.textId) : CString(), .id = entry.id});
    return menu;
}

YkContextMenuItem Greyed(YkContextMenuItem menu)
{
    menu.enabled = false;
    return menu;
}

void ReportUnless(bool succeeded, int messageId)
{
    if (!succeeded)
        JexDlgMessageBox(nullptr, messageId);
}

void ReloadLabels(const YkDbObjectIdArray& labels)
{
    QelReloadCount count;
    ReportUnless(qelUpiLabelReload(labels, count) && count.failed == 0, IDS_LABELS_NOT_RELOADED);
}

void ChangeLabelTemplate(const YkDbObjectIdArray& labels)
{
    const auto table = qelUpiGetTablePath(labels);
    if (const auto chosen = table ? SelectOrCreateLabelTemplate(*table) : nullptr)
        qelUpiLabelTemplateChange(*chosen, labels);
}

void LabelLinks(const YkDbObjectIdArray& objects)
{
    const auto table = qelUpiGetTablePath(objects);
    if (const auto chosen = table ? SelectOrCreateLabelTemplateAlt(*table) : nullptr)
        ReportUnless(qelUpiLabelLinks(objects, *chosen), IDS_LINKS_NOT_LABELLED);
}

} // namespace

void CQelContextMenu::BuildMenus()
{
    m_menuLinks = Submenu(IDS_MENU_LINK, kMenuLinks);
    m_menuLinksMixed = Submenu(IDS_MENU_LINKS, kMenuLinksMixed);
    m_menuLinksMany = Submenu(IDS_MENU_LINKS, kMenuLinksMany);
    m_menuLinksLabelMix = Submenu(IDS_MENU_LINKS, kMenuLinksMany);
    m_menuLinksSeveral = Submenu(IDS_MENU_LINKS, kMenuLinksSeveral);
    m_menuLabels = Submenu(IDS_MENU_LABEL, kMenuLabels);
    m_menuLabelsMany = Submenu(IDS_MENU_LABELS, kMenuLabelsMany);
    m_menuFreeLabel = Submenu(IDS_MENU_LABEL, kMenuFreeLabel);
    m_menuLabelLinks = Submenu(IDS_MENU_LABEL, kMenuLabelLinks);
    m_menuLabelsMixed = Submenu(IDS_MENU_LABEL, kMenuLabelsMixed);
    m_menuRoot = {m_menuLinks, m_menuLabels};
}

std::vector<YkContextMenuItem> CQelContextMenu::RootMenuFor(State state) const
{
    const YkContextMenuItem noLabels = Greyed(m_menuLabels);
    switch (state) {
    case State::OneLink:
        return {m_menuLinks, m_menuLabelLinks};
    case State::SeveralLinks:
        return {m_menuLinksMany, noLabels};
    case State::SeveralLabels:
        return {m_menuLinksMixed, m_menuLabelsMany};
    case State::AttachedLabel:
        return {m_menuLinks, m_menuLabels};
    case State::LabelAndLinks:
        return {m_menuLinksLabelMix, m_menuLabelsMixed};
    case State::FreeLabel:
        return {m_menuLinks, m_menuFreeLabel};
    case State::SeveralObjects:
        return {m_menuLinksSeveral, noLabels};
    case State::Nothing:
        break;
    }
    // The first entry keeps its submenu, greyed.
    return {Greyed(m_menuRoot.empty() ? m_menuLinks : m_menuRoot.front()), noLabels};
}

void CQelContextMenu::UpdateMenu()
{
    const CTemporaryResourceOverride resources;
    if (const YkDbObjectIdArray selected = ykedSSGetFirst(); !selected.empty())
        m_menuRoot = RootMenuFor(ClassifySelection(selected));
}

State CQelContextMenu::ClassifySelection(const YkDbObjectIdArray& objects)
{
    getQelCSys().setWorkingYkDbDwg(ykdbHostApplicationServices()->workingDatabase());
    m_linkedIds.clear();
    m_labelIds.clear();
    if (IsLongTransactionActive())
        return State::Nothing;

    std::set<State> states;
    for (const YkDbObjectId object : objects)
        states.insert(GetEntityState(object));
    if (m_linkedIds.empty())
        return State::Nothing;
    if (objects.size() == 1)
        return *states.begin();

    const bool plainLinks = states.contains(State::OneLink) || states.contains(State::SeveralLinks);
    const bool singleLabels = states.contains(State::AttachedLabel) || states.contains(State::LabelAndLinks) ||
                              states.contains(State::FreeLabel);
    return plainLinks && !singleLabels ? State::SeveralObjects : State::SeveralLabels;
}

State CQelContextMenu::GetEntityState(YkDbObjectId object)
{
    const CQelLSys& links = CQelObj::getL();
    if (!links.isEntLinked(object) && !links.isLeaderLinkComponent(object))
        return State::Nothing;
    m_linkedIds.push_back(object);

    const int plain = links.getLinkCountFromEntity(object, EQelLinkType::Object);
    const int freeStanding = links.getLinkCountFromEntity(object, EQelLinkType::FreeLabel);
    const int attached = links.getLinkCountFromEntity(object, EQelLinkType::AttachedLabel);
    if (plain > 0 && freeStanding + attached == 0)
        return plain == 1 ? State::OneLink : State::SeveralLinks;
    m_labelIds.push_back(object);

    if (plain + freeStanding + attached <= 1)
        return freeStanding == 1 ? State::FreeLabel : State::AttachedLabel;
    return freeStanding == 1 || attached == 1 ? State::LabelAndLinks : State::SeveralLabels;
}

void CQelContextMenu::RunMenuItem(int id)
{
    switch (id) {
    case kLinkManager:
        StartLinkManager();
        break;
    case kDeleteLinks:
    case kDeleteLinksAndLabels:
        qelUpiLinksDelete(QelLinks(m_linkedIds));
        break;
    case kDeleteFreeLabel:
        qelUpiLinksDelete(QelLinks(m_labelIds));
        break;
    case kExportLinks:
        ExportLinksOfTemplate(m_linkedIds);
        break;
    case kReloadLabels:
        ReloadLabels(m_labelIds);
        break;
    case kRestoreLabels:
        qelUpiLabelRestore(m_labelIds);
        break;
    case kDetachLabel:
    case kDetachLabels:
        ReportUnless(m_labelIds.empty() || qelUpiDetachFrom(m_labelIds), IDS_LABELS_NOT_DETACHED);
        break;
    case kAttachLabel:
        AttachLabels();
        break;
    case kShowLabels:
        qelUpiLabelShow(m_labelIds);
        break;
    case kHideLabels:
        qelUpiLabelHide(m_labelIds);
        break;
    case kChangeLabelTemplate:
        ChangeLabelTemplate(m_labelIds);
        break;
    case kDeleteLabelsKeepLinks:
    case kDeleteLabelKeepLink:
        qelUpiDeleteLabelsKeepLinks(m_labelIds);
        break;
    case kLabelLinks:
        LabelLinks(m_linkedIds);
        break;
    default:
        break;
    }
    ykedPostCommandPrompt();
}

void CQelContextMenu::AttachLabels() const
{
    if (m_labelIds.empty())
        return;
    const CTemporaryResourceOverride resources;
    YkAnswer<YkDbObjectId> picked;
    do {
        picked = ykedEntSel(LoadString(IDS_PROMPT_SELECT_OBJECT));
    } while (picked.status == YkPromptStatus::NothingPicked);
    if (!picked)
        return;

    if (std::find(m_labelIds.begin(), m_labelIds.end(), picked.value) != m_labelIds.end())
        JexDlgMessageBox(nullptr, IDS_CANNOT_ATTACH_TO_ITSELF);
    else if (CQelObj::getL().isLeaderLinkComponent(picked.value))
        JexDlgMessageBox(nullptr, IDS_CANNOT_ATTACH_TO_LABEL);
    else
        ReportUnless(qelUpiAttachTo(picked.value, m_labelIds), IDS_LABELS_NOT_ATTACHED);
}
