#pragma once

#include "host/api/context_menu.h"
#include "host/drawing/object_id.h"

// The two submenus, for links and for labels, that the module adds to the context menu of selected objects.
class CQelContextMenu : public YkEdUIContext {
public:
    // The same action has several ids where its submenus word it differently.
    enum Item {
        kLinkManager = 2,
        kDeleteLinks = 3,
        kDeleteLinksAndLabels = 4,
        kExportLinks = 5,
        kReloadLabels = 6,
        kRestoreLabels = 7,
        kDetachLabel = 10,
        kDetachLabels = 11,
        kHideLabels = 15,
        kAttachLabel = 18,
        kChangeLabelTemplate = 19,
        kShowLabels = 20,
        kDeleteLabelsKeepLinks = 21,
        kDeleteFreeLabel = 22,
        kDeleteLabelKeepLink = 23,
        kLabelLinks = 24,
    };

    // What an object, or a whole selection, is to the menu.
    enum class State {
        OneLink = 3,      // a plain link and nothing else
        SeveralLinks = 4, // plain links only
        SeveralLabels = 7,
        Nothing = 8,
        AttachedLabel = 12, // and nothing else; also the label's own text or leader
        LabelAndLinks = 13,
        FreeLabel = 16,
        SeveralObjects = 19, // with plain links
    };

    // Gives the menu its first form. Needs a resource scope.
    void BuildMenus();

    void UpdateMenu() override;
    const std::vector<YkContextMenuItem>& GetRootMenu() const override { return m_menuRoot; }
    // Works on the objects that were selected at the last UpdateMenu.
    void RunMenuItem(int id) override;

private:
    std::vector<YkContextMenuItem> RootMenuFor(State state) const;
    State ClassifySelection(const YkDbObjectIdArray& objects);
    // Also enters the object in the two arrays.
    State GetEntityState(YkDbObjectId object);
    void AttachLabels() const;

    YkDbObjectIdArray m_linkedIds; // the selected objects that carry links, and the parts of attached labels
    YkDbObjectIdArray m_labelIds;  // those among them that have, or are, a label
    std::vector<YkContextMenuItem> m_menuRoot; // what the host shows: two of the submenus below

    YkContextMenuItem m_menuLinks;         // one object with links, or a single label
    YkContextMenuItem m_menuLinksMixed;    // several objects, some with labels
    YkContextMenuItem m_menuLinksMany;     // one object with several links
    YkContextMenuItem m_menuLinksLabelMix; // one object with a label and further links
    YkContextMenuItem m_menuLinksSeveral;  // several objects with plain links only
    YkContextMenuItem m_menuLabels;
    YkContextMenuItem m_menuLabelsMany;
    YkContextMenuItem m_menuFreeLabel;
    YkContextMenuItem m_menuLabelLinks; // to label an object that has none
    YkContextMenuItem m_menuLabelsMixed;
};

extern CQelContextMenu dbnContextMenu;
