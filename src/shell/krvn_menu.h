#pragma once

#include "platform/base/text.h"

struct YkMenuGroup;
struct YkMenuItem;

// The items of the data-view popup that the module enables and checks.
enum class eDataViewMenuItem {
    ViewLinkedObjects = 1,
    ViewLinkedRecords,
    AutoViewObjects,
    AutoViewRecords,
    Link,
    LinkSettings,
    LinkToObject,
    LinkAndLabel,
    Label,
    Find,
    PrintPreview,
    Print,
    Settings,
    ClearMarks,
    Format,
    Replace,
};

// Puts the module's two popups into the host's menu bar and takes them out again. The popups belong to the host, as
// the menu group "dbNexus". Nothing is reported: where a group, a popup or an item is missing, nothing happens.
// The one instance is dbnKrvnMenu.
class CQelKrvnMenu {
public:
    // The tags of the popups.
    static constexpr CStringView kMainPopup = u"ID_MndbNexus";
    static constexpr CStringView kDataViewPopup = u"ID_MndvDataView";

    // The group from which the main or the data-view popup is to be inserted; null when that popup is in the menu bar
    // already. Loads the menu file when the group is missing, but only for the main popup.
    YkMenuGroup* GetMenuGroup(bool forDataView) const;

    bool FindPopupInMenuBar(CStringView tag) const;
    // Just before the data-view popup or the host's Window menu, whichever comes first; never a second time.
    void InsertPopup(const YkMenuGroup& group, CStringView tag) const;
    void RemovePopup(CStringView tag) const;

    // Only while dbnMenuGroupLoaded is set, which it clears.
    void UnloadMenuGroup() const;

    // Neither of the two that insert loads the group.
    void InsertConnectMenu() const;
    void RemoveConnectMenu() const;
    void createDataViewMenu() const;
    void removeDataViewMenu() const;

    // Null while the data-view popup is not in the menu bar.
    YkMenuItem* GetDataViewMenuItem(eDataViewMenuItem item) const;
    void enableDataViewMenuItem(eDataViewMenuItem item, bool enable) const;
    void checkDataViewMenuItem(eDataViewMenuItem item, bool check) const;
};
