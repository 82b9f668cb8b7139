/*
 * Compares four path fields with the path a template has now, and hands a changed path to the
 * engine. The constructor puts the template's path into m_initial, which stays fixed as the
 * reference, while m_current follows the fields so that OnFieldChanged can tell a real change from
 * a mere visit. OnInitDialog fills the lists, starting with the data source on which the other
 * three depend. OnOK collects the fields, has the table checked and calls the virtual Apply, which
 * each derived class sends to its own engine function.
 */
#include "links/templates/properties_dialog.h"

#include "engine/sources/database_system.h"
#include "engine/upi.h"
#include "links/entries.h"
#include "links/templates/table_columns.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/static.h"
#include "res/dialogs/label_template_properties.h"
#include "res/dialogs/link_template_properties.h"
#include "res/strings/templates.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

#include <set>

namespace {

// Runs from the highest level to the lowest. The codes must be consecutive from kQelEnvName on:
// Field() subtracts that code to get an index from 0 to 3, and OnFieldChanged takes a greater code
// for a lower level.
constexpr std::array kLevels = {kQelEnvName, kQelCatName, kQelSchemaName, kQelTableName};

// Tables of different schemas may share a name, which is listed once.
void FillList(CComboBox& field, const std::optional<CQelDbSys::PathList>& paths, EQelDoNameCode level)
{
    std::set<CString> listed;
    // A list that could not be had counts as empty, so the field then offers nothing but still
    // takes typed text.
    for (const CQelPath& path : paths.value_or(CQelDbSys::PathList())) {
        if (listed.insert(path.getName(level)).second)
            field.AddString(path.getName(level));
    }
}

std::vector<CString> KeyNames(const CQelLTable& linkTemplate)
{
    std::vector<CString> names;
    for (const CQelColDsc& column : linkTemplate.getColDsc())
        names.push_back(column.getName());
    return names;
}

} // namespace

CTemplateProperties::CTemplateProperties(const Layout& layout, const CQelTemplate& edited, std::vector<CString> columns)
    : CYkUiDialog(layout.dialog), m_layout(layout), m_columns(std::move(columns))
{
    m_initial.copyFrom(edited);
    m_current = m_initial;
    MapCommand(IDC_PROPERTIES_APPLY, [this] { OnOK(); });
    MapCommand(layout.helpButton, [this] { OnDialogHelp(); });
    // Typed text is noticed when the field loses the focus, a pick from the list at once. Both may
    // report the same change, which OnFieldChanged then ignores the second time.
    for (const EQelDoNameCode level : kLevels)
        Field(level).onSelChange = Field(level).onKillFocus = [this, level] { OnFieldChanged(level); };
}

bool CTemplateProperties::Run()
{
    const CTemporaryResourceOverride resources;
    // A template without a data source or a name does not open the dialog at all. IDOK alone is
    // not enough for success, because OnOK also closes with it when nothing was changed.
    return !m_initial.getName(kQelEnvName).empty() && !m_initial.getName(kQelRecordName).empty() && DoModal() == IDOK &&
           m_bApplied;
}

void CTemplateProperties::DoDataExchange(CDataExchange& dx)
{
    for (size_t index = 0; index < kFieldCount; ++index)
        DDX_Control(dx, m_layout.fields[index], m_fields[index]);
}

bool CTemplateProperties::OnInitDialog()
{
    SetDialogName(m_layout.dialogName);
    SetContextHelpPrefix(u"CONN");
    CYkUiDialog::OnInitDialog();
    LockDialogHeight();

    Item<CStatic>(IDC_PROPERTIES_WARNING).SetWarningIcon();
    SetDlgItemText(IDC_PROPERTIES_NAME, m_initial.getName(kQelRecordName));
    for (const CString& column : m_columns)
        Item<CListBox>(m_layout.columnList).AddString(column);

    FillList(Field(kQelEnvName), CQelObj::getDb().getEnvList(), kQelEnvName);
    Field(kQelEnvName).SetWindowText(m_initial.getName(kQelEnvName));
    // m_current still equals m_initial here, so the lists are those of the template's own data
    // source.
    FillLowerFields();
    Field(kQelEnvName).SetFocus();
    return false;
}

// Whatever the data source, the fields propose the template's own names.
void CTemplateProperties::FillLowerFields()
{
    CQelDbSys& sources = CQelObj::getDb();
    const CQelPath source(m_current.getName(kQelEnvName));
    const CQelDbSession* session = sources.getSession(source);
    m_bConnected = session && session->isConnected();

    // The path asked with is built from the data source name alone, so the lists are not narrowed
    // by the catalog or schema in the fields.
    const std::pair<EQelDoNameCode, std::optional<CQelDbSys::PathList>> lists[] = {
        {kQelCatName, sources.getCatList(source)},
        {kQelSchemaName, sources.getSchList(source)},
        {kQelTableName, sources.getTabList(source)}};
    for (const auto& [level, paths] : lists) {
        Field(level).ResetContent();
        FillList(Field(level), paths, level);
        Field(level).SetWindowText(m_initial.getName(level));
        // Field and m_current are set together, otherwise the next loss of focus would pass for a
        // change. If the table was "A", the user typed "B" and then switched the data source, both
        // are back at "A".
        m_current.setName(level, m_initial.getName(level));
    }
}

void CTemplateProperties::OnFieldChanged(EQelDoNameCode level)
{
    const CString name = Field(level).GetWindowText();
    // Leaving an untouched field must end here: for the data source, going on would refill the
    // lower fields and discard what was typed in them.
    if (name == m_current.getName(level))
        return;
    m_current.setName(level, name);

    if (level == kQelEnvName) {
        FillLowerFields();
    } else if (m_bConnected && !name.empty() && Field(level).FindStringExact(name) == CComboBox::kNone) {
        // A name that the connected source does not list makes the names below it doubtful, so
        // they are cleared: an unknown schema empties the table field but leaves the catalog.
        // Without a connection a missing entry proves nothing, and the fields stay.
        for (const EQelDoNameCode lower : kLevels) {
            if (lower > level)
                Field(lower).SetWindowText({});
        }
    }
}

// Enter in a field goes on to the next one; only the button applies.
bool CTemplateProperties::PreTranslateMessage(const KeyEvent& key)
{
    for (size_t index = 0; key.key == Key::Return && index < kFieldCount; ++index) {
        if (m_fields[index].HasFocus()) {
            // The last field, index 3, goes on to (3 + 1) % 4 = 0, the data source. Returning true
            // uses up the key, so it does not reach the base class.
            m_fields[(index + 1) % kFieldCount].SetFocus();
            return true;
        }
    }
    return CYkUiDialog::PreTranslateMessage(key);
}

// A table without data source or name is left to Apply, which refuses it.
CString CTemplateProperties::CheckedTable(const CQelPath& table) const
{
    if (table.getName(kQelEnvName).empty() || table.getName(kQelTableName).empty())
        return {};
    const JexHourGlass hourGlass;
    return TableRefusal(table, m_columns);
}

void CTemplateProperties::OnOK()
{
    CQelPath table;
    bool changed = false;
    for (const EQelDoNameCode level : kLevels) {
        table.setName(level, Field(level).GetWindowText());
        // The fields are compared with the starting names and not with m_current, so a name that
        // was altered and then put back does not count as a change.
        changed = changed || table.getName(level) != m_initial.getName(level);
    }
    // An unchanged path is not checked, so the dialog can be closed with OK even when the
    // template's present table cannot be read.
    if (const CString refusal = changed ? CheckedTable(table) : CString(); !refusal.empty()) {
        JexDlgMessageBox(this, IDS_PROPERTIES_TABLE_REFUSED, kDefaultCaption, MB_ICONEXCLAMATION, refusal);
        return;
    }
    // The new path holds only the four levels, so m_initial goes along to say which template is
    // meant. If the engine refuses, the dialog stays open for another try.
    m_bApplied = changed && Apply(m_initial, table);
    if (changed && !m_bApplied)
        JexDlgMessageBox(this, IDS_PROPERTIES_INCOMPLETE, kDefaultCaption, MB_ICONEXCLAMATION);
    else
        EndDialog(IDOK);
}

// The field ids must stand in the order of kLevels, since Field() finds a control by its level.
// The key columns are what the new table has to contain.
CLinkTemplateProperties::CLinkTemplateProperties(const CQelLTable& linkTemplate)
    : CTemplateProperties({IDD_LINK_TEMPLATE_PROPERTIES,
                           u"link_template_properties_dialog",
                           {IDC_LINK_SOURCE, IDC_LINK_CATALOG, IDC_LINK_SCHEMA, IDC_LINK_TABLE},
                           IDC_LINK_KEY_COLUMNS,
                           IDC_LINK_PROPERTIES_HELP},
                          linkTemplate, KeyNames(linkTemplate))
{
}

bool CLinkTemplateProperties::Apply(const CQelPath& edited, const CQelPath& table) const
{
    // The engine finds a link template by its name alone, while the label version below passes the
    // whole former path.
    return qelUpiUpdateDatabaseResidentLPN(edited.getName(kQelRecordName), table);
}

CLabelTemplateProperties::CLabelTemplateProperties(const CQelLLabelDef& labelTemplate)
    : CTemplateProperties({IDD_LABEL_TEMPLATE_PROPERTIES,
                           u"label_template_properties_dialog",
                           {IDC_LABEL_SOURCE, IDC_LABEL_CATALOG, IDC_LABEL_SCHEMA, IDC_LABEL_TABLE},
                           IDC_LABEL_DISPLAY_COLUMNS,
                           IDC_LABEL_PROPERTIES_HELP},
                          labelTemplate, labelTemplate.getDaCols().texts())
{
}

bool CLabelTemplateProperties::Apply(const CQelPath& edited, const CQelPath& table) const
{
    return qelUpiLabelUpdate(edited, table);
}

bool ShowLinkTemplateProperties(const CQelLTable& linkTemplate)
{
    return CLinkTemplateProperties(linkTemplate).Run();
}

bool ShowLabelTemplateProperties(const CQelLLabelDef& labelTemplate)
{
    return CLabelTemplateProperties(labelTemplate).Run();
}
