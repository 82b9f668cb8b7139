#include "commands/templates/template_forms.h"

#include "commands/data_sources/connection.h"
#include "commands/data_sources/select_ds.h"
#include "engine/engine.h"
#include "host/api/command_line.h"
#include "links/entries.h"
#include "platform/base/resources.h"
#include "res/strings/commands.h"
#include "res/strings/links.h"
#include "shell/host_helpers.h"
#include "shell/names.h"
#include "shell/resource_scope.h"
#include "shell/script_results.h"

#include <algorithm>

namespace {

// A comma at the end adds no name; two in a row add an empty one.
std::vector<CString> SplitNames(CStringView list)
{
    std::vector<CString> names = Split(list, u',');
    if (!names.empty() && names.back().empty())
        names.pop_back();
    return names;
}

// Asks for a table, and then for a new name of a template on it; refuses a name that cannot be made.
std::optional<CQelPath> PromptTemplatePath(int namePromptId)
{
    CQelPath table;
    const auto name = PromptTablePath(table) ? PromptRequired(namePromptId) : std::nullopt;
    if (!name)
        return std::nullopt;
    if (const CString refusal = JexNameRefusal(*name); !refusal.empty()) {
        RefuseOnCommandLine(refusal);
        return std::nullopt;
    }
    return table.withName(kQelRecordName, *name);
}

std::optional<CQelLDsc> ColumnsOf(const CQelPath& path)
{
    CQelCTable table;
    return table.init(path) ? table.getColList() : std::nullopt;
}

// The engine's reason why the last call failed, or else the text given.
CString EngineReason(int otherwiseId, CStringView name)
{
    const CQelCSys& system = getQelCSys();
    return system.errQty() > 0 ? system.getDiagPar(0) : FormatString(otherwiseId, name);
}

// Why the named columns of the table cannot be used, for the user; empty when they can, and then `named` holds them in
// the order named. Each must be a column that can be a key or stand in a label, and a key takes each once.
CString ChooseColumns(const CQelPath& table, const std::vector<CString>& names, bool forKey, CQelLDsc& named)
{
    const auto columns = ColumnsOf(table);
    if (!columns)
        return EngineReason(IDS_TABLE_UNREADABLE, table.getName(kQelTableName));
    for (const CString& name : names) {
        const CQelColDsc* column = QelFindColumn(*columns, name);
        if (name.empty())
            return LoadString(IDS_EMPTY_COLUMN_NAME);
        if (!column)
            return FormatString(IDS_NO_SUCH_COLUMN, table.getName(kQelTableName), name);
        if (!column->canBeKey())
            return FormatString(forKey ? IDS_COLUMN_CANNOT_BE_KEY : IDS_COLUMN_CANNOT_BE_SHOWN, name);
        if (!forKey || std::ranges::count(named, column->getName(), &CQelColDsc::getName) == 0)
            named.push_back(*column);
    }
    return {};
}

bool StoreLinkTemplate(const CQelPath& path, CStringView keyNames)
{
    CQelLDsc keys;
    if (const CString refusal = ChooseColumns(path, SplitNames(keyNames), true, keys); !refusal.empty())
        return RefuseOnCommandLine(refusal);
    const CString& name = path.getName(kQelRecordName);
    const auto existing = FindLinkTemplate(name);
    if (existing && CQelObj::getL().TemplateHasLnkObjects(*existing) &&
        !(existing->isSameTable(path) && existing->getColDsc() == keys))
        return RefuseOnCommandLine(FormatString(IDS_LINK_TEMPLATE_IN_USE, existing->name()));
    getQelCSys().setCurrent(path);
    return FinishCommandLineForm(existing ? qelUpiLpnUpdate(name, path, keys) : qelUpiLpnCreate(name, path, keys));
}

// No fields at all make a label template without fields.
bool StoreLabelTemplate(const CQelPath& path, CStringView fieldNames)
{
    const std::vector<CString> names = SplitNames(fieldNames);
    CQelLDsc shown;
    if (const CString refusal = names.empty() ? CString() : ChooseColumns(path, names, false, shown); !refusal.empty())
        return RefuseOnCommandLine(refusal);
    if (const auto existing = CQelObj::getL().getLabel(path.getName(kQelRecordName)))
        return RefuseOnCommandLine(FormatString(IDS_LABEL_TEMPLATE_NAME_USED, existing->name()));
    getQelCSys().setCurrent(path);
    return FinishCommandLineForm(qelUpiLabelCreate(CQelLLabelDef(path, names)));
}

// Without names: every column but those of long data.
std::optional<CQelStringPack> ExportFields(const CQelPath& table, CStringView names)
{
    if (!names.empty())
        return CQelStringPack(SplitNames(names));
    const auto columns = ColumnsOf(table);
    if (!columns)
        return std::nullopt;
    CQelStringPack fields;
    for (const CQelColDsc& column : *columns) {
        if (column.toQorColDsc().getData()->Type() != kQorBlob)
            fields.append(column.getName());
    }
    return fields;
}

bool ExportToFile(const CQelLTable& linkTemplate, CStringView fileName, CStringView fieldNames)
{
    const auto fields = ExportFields(linkTemplate, fieldNames);
    CQelCTable table;
    CQelLLinkSel links;
    if (!fields || !table.init(linkTemplate) || !links.init(linkTemplate) ||
        !table.exportLinks(links, fileName, kQelCommaSeparated, *fields, linkTemplate))
        return false;
    ykutPrintf(FormatString(IDS_LINKS_EXPORTED_TO_FILE, links.length(), linkTemplate.name(), fileName));
    return true;
}

} // namespace

std::shared_ptr<const CQelLTable> FindLinkTemplate(CStringView name)
{
    auto linkTemplate = CQelObj::getL().getTable(name);
    return linkTemplate && linkTemplate->access(kQelAccessAll) ? linkTemplate : nullptr;
}

std::shared_ptr<const CQelLTable> PromptConnectedLinkTemplate()
{
    const auto name = PromptRequired(IDS_PROMPT_LINK_TEMPLATE);
    auto linkTemplate = name ? CQelObj::getL().getTable(*name) : nullptr;
    if (name && !linkTemplate)
        RefuseOnCommandLine(FormatString(IDS_NO_SUCH_LINK_TEMPLATE, *name));
    return linkTemplate && ConnectForCommandLine(*linkTemplate) ? linkTemplate : nullptr;
}

void DefineLinkTemplate()
{
    if (!getCMDDIA())
        DefineLinkTemplateCmdLine();
    else if (const auto table = ChooseTable(CSelectDS::Mode::DefineLinkTemplate))
        StartNewLinkTemplateForTable(*table);
}

void DefineLabelTemplate()
{
    CString newName;
    if (!getCMDDIA())
        DefineLabelTemplateCmdLine();
    else if (const auto linkTemplate = SelectLinkTemplate(IDS_PICK_LINK_TEMPLATE_FOR_LABELS, PickerAction::Continue))
        StartNewLabelTemplate(*linkTemplate, newName);
}

bool DefineLinkTemplateCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto path = PromptTemplatePath(IDS_PROMPT_LINK_TEMPLATE);
    const auto keyNames = path ? PromptRequired(IDS_PROMPT_KEY_COLUMNS) : std::nullopt;
    return keyNames ? StoreLinkTemplate(*path, *keyNames) : DBNSUCCESS(false);
}

bool DefineLabelTemplateCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto path = PromptTemplatePath(IDS_PROMPT_LABEL_TEMPLATE);
    const auto fieldNames = path ? PromptOptional(IDS_PROMPT_LABEL_FIELDS) : std::nullopt;
    return fieldNames ? StoreLabelTemplate(*path, *fieldNames) : DBNSUCCESS(false);
}

bool DeleteLinkTemplateCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto name = PromptRequired(IDS_PROMPT_LINK_TEMPLATE);
    const auto linkTemplate = name ? FindLinkTemplate(*name) : nullptr;
    if (!linkTemplate)
        return name ? RefuseOnCommandLine(FormatString(IDS_NO_SUCH_LINK_TEMPLATE, *name)) : DBNSUCCESS(false);
    if (CQelObj::getL().TemplateHasLnkObjects(*linkTemplate))
        return RefuseOnCommandLine(FormatString(IDS_LINK_TEMPLATE_IN_USE, linkTemplate->name()));
    return FinishCommandLineForm(qelUpiLpnErase(*linkTemplate));
}

bool DeleteLabelTemplateCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto name = PromptRequired(IDS_PROMPT_LABEL_TEMPLATE);
    if (!name)
        return DBNSUCCESS(false);
    if (!CQelObj::getL().getLabel(*name))
        return RefuseOnCommandLine(FormatString(IDS_NO_SUCH_LABEL_TEMPLATE, *name));
    if (!qelUpiLabelErase(*name))
        return RefuseOnCommandLine(FormatString(IDS_LABEL_TEMPLATE_IN_USE, *name));
    return FinishCommandLineForm(true);
}

bool ReloadLabelsCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto name = PromptRequired(IDS_PROMPT_LABEL_TEMPLATE);
    if (!name)
        return DBNSUCCESS(false);
    if (!CQelObj::getL().getLabel(*name))
        return RefuseOnCommandLine(FormatString(IDS_NO_SUCH_LABEL_TEMPLATE, *name));
    QelReloadCount count;
    const bool reloaded = qelUpiLabelReload(*name, nullptr, count);
    DBN_INTEGER_RESULT(count.reloaded, 1);
    return FinishCommandLineForm(reloaded);
}

bool ExportLinksCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto linkTemplate = PromptConnectedLinkTemplate();
    const auto fileName = linkTemplate ? PromptRequired(IDS_PROMPT_EXPORT_FILE) : std::nullopt;
    const auto fieldNames = fileName ? PromptOptional(IDS_PROMPT_EXPORT_FIELDS) : std::nullopt;
    if (!fieldNames)
        return DBNSUCCESS(false);
    return FinishCommandLineForm(ExportToFile(*linkTemplate, *fileName, *fieldNames));
}
