/*
 * Keeps a combo box of template names together with an entry for a new template, and sees to it
 * that the selection still fits when names are added, deleted or renamed.
 */
#include "dataview/frame/template_combo.h"

void CTemplateCombo::Load(CStringView newEntry, const std::vector<CString>& names, CStringView preferred)
{
    ResetContent();
    SetCurSel(AddString(newEntry));
    for (const CString& name : names)
        Add(name, false);
    // Add returns false when the name is listed already, and it is then selected by a search; a
    // name not yet listed is added and selected.
    if (!preferred.empty() && !Add(preferred, true))
        SetCurSel(FindStringExact(preferred));
}

std::optional<TemplateChoice> CTemplateCombo::GetChoice() const
{
    if (GetCount() == 0)
        return std::nullopt;
    return TemplateChoice{GetSelectedText(), GetCurSel() == kNewEntry};
}

bool CTemplateCombo::Add(CStringView name, bool select)
{
    if (FindStringExact(name) != kNone)
        return false;
    const int index = AddString(name);
    // The selection leaves the new entry as soon as a real name is added: loading A and B without
    // a preferred name selects A.
    if (select || GetCurSel() == kNewEntry)
        SetCurSel(index);
    return true;
}

bool CTemplateCombo::Delete(CStringView name)
{
    const int index = FindStringExact(name);
    if (index == kNone)
        return false;
    if (index == GetCurSel())
        SetCurSel(kNewEntry);
    DeleteString(index);
    return true;
}

bool CTemplateCombo::Rename(CStringView oldName, CStringView newName)
{
    const int index = FindStringExact(oldName);
    if (index == kNone)
        return false;
    const int selected = GetCurSel();
    DeleteString(index);
    InsertString(index, newName);
    // The new name took the old position, so the saved index still fits.
    SetCurSel(selected);
    return true;
}
