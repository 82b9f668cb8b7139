/*
 * Lets the user assign an old R13 or R12 path to each link template, and saves the assignments.
 * Five combo boxes choose the template, each filled from the choices above it, and a set of edit
 * boxes for the chosen release shows its old path. The dialog holds one pair at a time:
 * StoreCurrentPair puts it into the mappings before another template or release is shown, and
 * SaveMapping stores it and then writes them all.
 */
#include "links/conversion/conversion_dialog.h"

#include "engine/engine.h"
#include "host/api/application.h"
#include "links/entries.h"
#include "res/dialogs/link_conversion.h"
#include "res/strings/links.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

namespace {

// Combo finds a box by its level's distance from kQelEnvName, so the entries must follow the level
// codes without a gap. FillBelow also needs the upper levels first.
constexpr std::pair<EQelDoNameCode, int> kCombos[] = {
    {kQelEnvName, IDC_CONVERT_DATA_SOURCE}, {kQelCatName, IDC_CONVERT_CATALOG},
    {kQelSchemaName, IDC_CONVERT_SCHEMA},   {kQelTableName, IDC_CONVERT_TABLE},
    {kQelRecordName, IDC_CONVERT_TEMPLATE},
};

// One edit box with its label, the release it is shown for, and the level of the old path that its
// text fills.
struct OldPathField {
    OldRelease release;
    EQelDoNameCode level;
    int editId;
    int labelId;
};

// R12 has only three parts, which occupy the first three levels. Its table name therefore stands
// under kQelSchemaName, not kQelTableName.
constexpr OldPathField kFields[] = {
    {OldRelease::R13, kQelEnvName, IDC_CONVERT_R13_DATA_SOURCE, IDC_CONVERT_R13_DATA_SOURCE_LABEL},
    {OldRelease::R13, kQelCatName, IDC_CONVERT_R13_CATALOG, IDC_CONVERT_R13_CATALOG_LABEL},
    {OldRelease::R13, kQelSchemaName, IDC_CONVERT_R13_SCHEMA, IDC_CONVERT_R13_SCHEMA_LABEL},
    {OldRelease::R13, kQelTableName, IDC_CONVERT_R13_TABLE, IDC_CONVERT_R13_TABLE_LABEL},
    {OldRelease::R13, kQelRecordName, IDC_CONVERT_R13_NAME, IDC_CONVERT_R13_NAME_LABEL},
    {OldRelease::R12, kQelEnvName, IDC_CONVERT_R12_DBMS, IDC_CONVERT_R12_DBMS_LABEL},
    {OldRelease::R12, kQelCatName, IDC_CONVERT_R12_DATABASE, IDC_CONVERT_R12_DATABASE_LABEL},
    {OldRelease::R12, kQelSchemaName, IDC_CONVERT_R12_TABLE, IDC_CONVERT_R12_TABLE_LABEL},
};

// The default case serves the table level; NamesAt handles templates before it gets here.
std::optional<CQelDbSys::PathList> ListAt(EQelDoNameCode level, const CQelPath& parent)
{
    CQelDbSys& sources = CQelObj::getDb();
    switch (level) {
    case kQelEnvName:
        return sources.getEnvList();
    case kQelCatName:
        return sources.getCatList(parent);
    case kQelSchemaName:
        return sources.getSchList(parent);
    default:
        return sources.getTabList(parent);
    }
}

std::vector<CString> NamesAt(EQelDoNameCode level, const CQelPath& parent)
{
    if (level == kQelRecordName)
        return getQelCSys().getLNames(parent);
    std::vector<CString> names;
    // A list that cannot be had counts as empty, which leaves the combo box without entries and
    // disabled.
    for (const CQelPath& path : ListAt(level, parent).value_or(CQelDbSys::PathList())) {
        if (!path.getName(level).empty())
            names.push_back(path.getName(level));
    }
    return names;
}

} // namespace

CDlgLinkConversionDlg::CDlgLinkConversionDlg(CWnd* parent) : CYkUiDialog(IDD_LINK_CONVERSION, parent)
{
    MapCommand(IDC_CONVERT_R13, [this] { OnReleaseChosen(OldRelease::R13); });
    MapCommand(IDC_CONVERT_R12, [this] { OnReleaseChosen(OldRelease::R12); });
    MapCommand(IDC_CONVERT_APPLY, [this] { SaveMapping(); });
    MapCommand(IDC_CONVERT_HELP, [this] { OnDialogHelp(); });
}

bool CDlgLinkConversionDlg::OnInitDialog()
{
    SetDialogName(u"link_conversion_dialog");
    SetContextHelpPrefix(u"CONN");
    CYkUiDialog::OnInitDialog();
    for (const auto& combo : kCombos)
        Combo(combo.first).onSelChange = [this, level = combo.first] { OnLevelChosen(level); };
    CheckDlgButton(IDC_CONVERT_R13, true);

    // When loading fails, the combo boxes stay empty, Apply is disabled, and OnOK closes without
    // saving.
    m_bLoaded = m_mappings.Load();
    EnableDlgItem(IDC_CONVERT_APPLY, m_bLoaded);
    if (m_bLoaded)
        FillBelow(kQelNoLevel);
    else
        JexDlgMessageBox(GetParent(), IDS_MAPPINGS_NOT_READ);
    ShowCurrentPair();
    LockDialogHeight();
    return true;
}

CComboBox& CDlgLinkConversionDlg::Combo(EQelDoNameCode level)
{
    return Item<CComboBox>(kCombos[level - kQelEnvName].second);
}

CQelPath CDlgLinkConversionDlg::ChosenPath()
{
    CQelPath path;
    for (const auto& [level, id] : kCombos)
        path.setName(level, Combo(level).GetSelectedText());
    return path;
}

void CDlgLinkConversionDlg::FillBelow(EQelDoNameCode level)
{
    // All lower boxes are emptied before the first is filled. ChosenPath reads all five, so a name
    // left over from the previous choice would otherwise get into the path whose names are listed.
    for (const auto& [lower, id] : kCombos) {
        if (lower > level)
            Combo(lower).ResetContent();
    }
    // Goes from top to bottom, because selecting the first entry of one box settles the parent
    // path for the next. A new catalog thus refills schema, table and template in turn.
    for (const auto& [lower, id] : kCombos) {
        if (lower <= level)
            continue;
        // The session for the chosen data source is requested before its catalogs are listed.
        if (lower == kQelCatName)
            CQelObj::getDb().connectedSession(ChosenPath());
        CComboBox& combo = Combo(lower);
        for (const CString& name : NamesAt(lower, ChosenPath()))
            combo.AddString(name);
        combo.SetCurSel(0);
        combo.EnableWindow(combo.GetCount() > 0);
    }
}

void CDlgLinkConversionDlg::OnLevelChosen(EQelDoNameCode level)
{
    // The combo box already shows the new choice, but the typed path still belongs to the template
    // shown before. StoreCurrentPair uses m_shownTemplate for that reason, and has to run before
    // ShowCurrentPair replaces it.
    StoreCurrentPair();
    FillBelow(level);
    ShowCurrentPair();
}

void CDlgLinkConversionDlg::OnReleaseChosen(OldRelease release)
{
    // Must precede the change of m_release, which decides the edit boxes that are read and the
    // release they are stored under.
    StoreCurrentPair();
    m_release = release;
    ShowCurrentPair();
}

void CDlgLinkConversionDlg::ShowCurrentPair()
{
    // Remembers which template the edit boxes belong to, independently of later changes in the
    // combo boxes.
    m_shownTemplate = ChosenPath();
    const CQelPath oldPath = m_mappings.OldPathOf(m_release, m_shownTemplate);
    SetDlgItemText(IDC_CONVERT_HINT, LoadString(m_release == OldRelease::R13 ? IDS_R13_PATH_HINT : IDS_R12_PATH_HINT));
    for (const OldPathField& field : kFields) {
        ShowDlgItem(field.labelId, field.release == m_release);
        ShowDlgItem(field.editId, field.release == m_release);
        // Typing is possible only when the combo boxes give a valid template path to assign it to.
        EnableDlgItem(field.editId, m_shownTemplate.validR13());
        SetDlgItemText(field.editId, oldPath.getName(field.level));
    }
}

CQelPath CDlgLinkConversionDlg::TypedPath()
{
    CQelPath oldPath;
    for (const OldPathField& field : kFields) {
        if (field.release == m_release)
            oldPath.setName(field.level, GetDlgItemText(field.editId));
    }
    return oldPath;
}

bool CDlgLinkConversionDlg::StoreCurrentPair()
{
    const CQelPath typed = TypedPath();
    // Clearing all the fields is how the user removes an assignment, so it counts as success.
    // Otherwise the answer is whether Map accepted the typed path.
    if (m_release == OldRelease::R13 ? typed.emptyR13() : typed.emptyR12()) {
        RemoveCurrentPair();
        return true;
    }
    return m_mappings.Map(m_release, typed, m_shownTemplate);
}

void CDlgLinkConversionDlg::RemoveCurrentPair()
{
    m_mappings.Unmap(m_release, m_shownTemplate);
}

bool CDlgLinkConversionDlg::SaveMapping()
{
    // The pair on screen has not been stored yet, so it has to go in before the mappings are
    // written. If it is refused, nothing is written.
    if (!StoreCurrentPair()) {
        JexDlgMessageBox(this, m_release == OldRelease::R13 ? IDS_R13_PATH_INCOMPLETE : IDS_R12_PATH_INCOMPLETE);
        return false;
    }
    if (m_mappings.Save())
        return true;
    JexDlgMessageBox(this, IDS_MAPPINGS_NOT_WRITTEN);
    return false;
}

// What could not be read must not be written over.
void CDlgLinkConversionDlg::OnOK()
{
    // A failed save keeps the dialog open, so the typed paths are not lost.
    if (!m_bLoaded || SaveMapping())
        CYkUiDialog::OnOK();
}

void StartLinkConversion()
{
    // Has to live until DoModal returns, as the dialog loads its template and strings while it
    // runs.
    const CTemporaryResourceOverride resources;
    CDlgLinkConversionDlg(ykedGetKrvnFrame()).DoModal();
}
