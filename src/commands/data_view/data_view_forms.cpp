#include "commands/data_view/data_view_forms.h"

#include "dataview/data_view.h"
#include "res/strings/commands.h"
#include "shell/resource_scope.h"
#include "shell/script_results.h"

namespace {

using SelectType = CJexDataView::eSelectType;

// The latest answers, which the prompts offer again.
bool g_bFindExactMatch = false;
bool g_bFindFromFirstRow = true; // and so selects every match, not only the next

// Only the first letter of the answer counts.
std::optional<SelectType> SelectTypeOf(CStringView answer)
{
    constexpr std::pair<CStringView, SelectType> kLetters[] = {
        {u"A", SelectType::All},      {u"F", SelectType::First}, {u"L", SelectType::Last},  {u"N", SelectType::Next},
        {u"P", SelectType::Previous}, {u"R", SelectType::Range}, {u"V", SelectType::Value},
    };
    for (const auto& [letter, type] : kLetters) {
        if (StartsWithNoCase(answer, letter))
            return type;
    }
    return std::nullopt;
}

// The ranges or the value; empty for the kinds that need neither. Nothing when the user gives up.
std::optional<CString> PromptSelectText(SelectType type)
{
    if (type == SelectType::Range)
        return PromptRequired(IDS_PROMPT_SELECT_RANGE);
    if (type != SelectType::Value)
        return CString();
    auto value = PromptRequired(IDS_PROMPT_SELECT_VALUE);
    const bool answered = value && PromptOnOff(IDS_PROMPT_EXACT_MATCH, g_bFindExactMatch) &&
                          PromptOnOff(IDS_PROMPT_EVERY_MATCH, g_bFindFromFirstRow);
    return answered ? value : std::nullopt;
}

bool PassAnswer(CJexDataView& view, bool (CJexDataView::*door)(CStringView), const std::optional<CString>& answer)
{
    const CTemporaryResourceOverride resources;
    return answer ? FinishCommandLineForm((view.*door)(*answer)) : DBNSUCCESS(false);
}

} // namespace

bool SelectRowsCmdLine(CJexDataView& view)
{
    const CTemporaryResourceOverride resources;
    const auto kind = PromptRequired(IDS_PROMPT_SELECT_KIND);
    if (!kind)
        return DBNSUCCESS(false);
    const auto type = SelectTypeOf(*kind);
    const auto text = type ? PromptSelectText(*type) : std::nullopt;
    int count = 0;
    const bool selected = text && view.SelectRows(*type, *text, count, g_bFindExactMatch, g_bFindFromFirstRow);
    DBN_INTEGER_RESULT(count, 1);
    return FinishCommandLineForm(selected);
}

bool SelectLinkTemplateCmdLine(CJexDataView& view)
{
    return PassAnswer(view, &CJexDataView::SelectLinkTemplate, PromptRequired(IDS_PROMPT_LINK_TEMPLATE));
}

bool SelectLabelTemplateCmdLine(CJexDataView& view)
{
    return PassAnswer(view, &CJexDataView::SelectLabelTemplate, PromptRequired(IDS_PROMPT_LABEL_TEMPLATE));
}

bool SelectColumnCmdLine(CJexDataView& view)
{
    return PassAnswer(view, &CJexDataView::SelectColumn, PromptOptional(IDS_PROMPT_COLUMN));
}

bool SortCmdLine(CJexDataView& view)
{
    const CTemporaryResourceOverride resources;
    const auto columns = PromptOptional(IDS_PROMPT_SORT_COLUMNS);
    const auto order = columns ? PromptOptional(IDS_PROMPT_SORT_ORDER) : std::nullopt;
    return order ? FinishCommandLineForm(view.Sort(*columns, *order)) : DBNSUCCESS(false);
}
