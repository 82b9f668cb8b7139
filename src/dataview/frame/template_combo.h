#pragma once

#include "platform/ui/controls/combo_box.h"

#include <vector>

// What is chosen in a list of templates.
struct TemplateChoice {
    CString name;
    bool isNew = false; // the entry that stands for a template yet to be made
};

// The link templates or the label templates of the shown table, behind a first entry for a new one.
class CTemplateCombo : public CComboBox {
public:
    // Selects `preferred`, adding it if need be; without one the first template, or else the entry for a new one.
    void Load(CStringView newEntry, const std::vector<CString>& names, CStringView preferred);

    // Nothing while the list is empty.
    std::optional<TemplateChoice> GetChoice() const;
    bool IsTemplateChosen() const { return GetCurSel() > kNewEntry; }

    // Each is false when the name is there already, or is not. An added name is also selected while no template is.
    bool Add(CStringView name, bool select);
    bool Delete(CStringView name);
    bool Rename(CStringView oldName, CStringView newName);

private:
    static constexpr int kNewEntry = 0;
};
