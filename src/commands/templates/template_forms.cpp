#include "commands/templates/template_forms.h"

#include "commands/data_sources/connection.h"
#include "commands/data_sources/select_ds.h"
#include "engine/engine.h"
#include "links/entries.h"
#include "res/strings/commands.h"
#include "shell/host_helpers.h"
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

// Asks for a table, and then for the name of a template on it.
std::optional<CQelPath> PromptTemplatePath(int namePromptId)
{
    CQelPath table;
    const auto name = PromptTablePath(table) ? PromptRequired(namePromptId) : std::nullopt;
    return name ? std::optional(table.withName(kQelRecordName, *name)) : std::nullopt;
}

std::optional<CQelLDsc> ColumnsOf(const CQelPath& path)
{
    CQelCTable table;
    return table.init(path) ? table.getColList() : std::nullopt;
}

// In the order named, each once. Empty when a name is no column: the rest would be a weaker key than was asked for.
CQelLDsc KeyColumns(const CQelLDsc& columns, const std::vector<CString>& names)
{
    CQelLDsc keys;
    for (const CString& name : names) {
        auto column = std::ranges::find(columns, name, &CQelColDsc::getName);
        if (column == columns.end())
            column =
                std::ranges::find_if(columns, [&](const auto& each) { return EqualsNoCase(each.getName(), name); });
        if (column == columns.end())
            return {};
        if (std::ranges::count(keys, column->getName(), &CQelColDsc::getName) == 0)
            keys.push_back(*column);
    }
    return keys;
}

bool StoreLinkTemplate(const CQelPath& path, CStringView keyNames)
{
    const CQelLDsc keys = KeyColumns(ColumnsOf(path).value_or(CQelLDsc()), SplitNames(keyNames));
    if (keys.empty())
        return false;
    getQelCSys().setCurrent(path);
    const CString& name = path.getName(kQelRecordName);
    return FindLinkTemplate(name) ? qelUpiLpnUpdate(name, path, keys) : qelUpiLpnCreate(name, path, keys);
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
    return fields && table.init(linkTemplate) && links.init(linkTemplate) &&
           table.exportLinks(links, fileName, kQelCommaSeparated, *fields, linkTemplate);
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
    return linkTemplate && EnsureSessionConnected(*linkTemplate) ? linkTemplate : nullptr;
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
    if (!keyNames)
        return DBNSUCCESS(false);
    return FinishCommandLineForm(StoreLinkTemplate(*path, *keyNames));
}

bool DefineLabelTemplateCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto path = PromptTemplatePath(IDS_PROMPT_LABEL_TEMPLATE);
    const auto fieldNames = path ? PromptOptional(IDS_PROMPT_LABEL_FIELDS) : std::nullopt;
    if (!fieldNames)
        return DBNSUCCESS(false);
    getQelCSys().setCurrent(*path);
    return FinishCommandLineForm(qelUpiLabelCreate(CQelLLabelDef(*path, SplitNames(*fieldNames))));
}

bool DeleteLinkTemplateCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto name = PromptRequired(IDS_PROMPT_LINK_TEMPLATE);
    const auto linkTemplate = name ? FindLinkTemplate(*name) : nullptr;
    if (!linkTemplate || CQelObj::getL().TemplateHasLnkObjects(*linkTemplate))
        return DBNSUCCESS(false);
    return FinishCommandLineForm(qelUpiLpnErase(*linkTemplate));
}

bool DeleteLabelTemplateCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto name = PromptRequired(IDS_PROMPT_LABEL_TEMPLATE);
    return name ? FinishCommandLineForm(qelUpiLabelErase(*name)) : DBNSUCCESS(false);
}

bool ReloadLabelsCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto name = PromptRequired(IDS_PROMPT_LABEL_TEMPLATE);
    if (!name || !CQelObj::getL().getLabel(*name))
        return DBNSUCCESS(false);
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
