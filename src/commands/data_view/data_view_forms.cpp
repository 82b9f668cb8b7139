/*
 * Asks the command-line questions for selecting rows, templates and columns and for sorting a data
 * view. A form puts the resource override in place, prompts, checks what it can by itself and then
 * calls one member of the view. FinishCommandLineForm, RefuseOnCommandLine or DBNSUCCESS gives the
 * outcome, which is also the return value. An empty optional carries the news that the user gave
 * up from the prompts through the helpers. The two answers about matching are kept at file level
 * and outlive the call.
 */
#include "commands/data_view/data_view_forms.h"

#include "dataview/data_view.h"
#include "platform/base/resources.h"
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
    // No two entries share a letter, so their order does not matter. "p" and "Previous" both give
    // Previous, while "X" or an empty answer matches nothing.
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

// The ranges or the value; empty for the kinds that need neither. Nothing when the user gives up, or gives no ranges,
// which is refused with a line.
std::optional<CString> PromptSelectText(SelectType type)
{
    if (type == SelectType::Range) {
        auto ranges = PromptOptional(IDS_PROMPT_SELECT_RANGE);
        // Blank text, even if it is only spaces, is refused with a line; an absent answer means
        // that the user gave up, and is passed back without one.
        if (ranges && Trim(*ranges).empty()) {
            RefuseOnCommandLine(LoadString(IDS_NO_ROW_RANGE));
            return std::nullopt;
        }
        return ranges;
    }
    // An empty string counts as an answer here, unlike nullopt, so that kinds such as All or Next
    // go on to SelectRows.
    if (type != SelectType::Value)
        return CString();
    auto value = PromptRequired(IDS_PROMPT_SELECT_VALUE);
    // The chain stops at the first prompt that is given up, and the value already typed is then
    // discarded as well.
    const bool answered = value && PromptOnOff(IDS_PROMPT_EXACT_MATCH, g_bFindExactMatch) &&
                          PromptOnOff(IDS_PROMPT_EVERY_MATCH, g_bFindFromFirstRow);
    return answered ? value : std::nullopt;
}

// The first name or number of the list that the view has no column for. The list may end in a comma.
std::optional<CString> MissingColumn(const CJexDataView& view, CStringView columns)
{
    // "A,B," leaves A and B once the empty last piece is dropped. "A,,B" keeps its empty middle
    // name, which is looked up like the others. An empty list has no missing column.
    std::vector<CString> names = Split(columns, u',');
    if (!names.empty() && names.back().empty())
        names.pop_back();
    const auto missing = std::ranges::find_if(names, [&](const CString& name) { return !view.HasColumn(name); });
    return missing == names.end() ? std::nullopt : std::optional(*missing);
}

bool RefuseColumn(const CString& column)
{
    // An empty name, as from "A,,B", has its own message, because the other one would have nothing
    // to quote.
    return RefuseOnCommandLine(column.empty() ? LoadString(IDS_EMPTY_COLUMN_NAME)
                                              : FormatString(IDS_DATA_VIEW_HAS_NO_COLUMN, column));
}

// The view's list holds the templates of its table, found by the beginning of their name.
bool ChooseTemplate(CJexDataView& view, bool (CJexDataView::*door)(CStringView), int promptId, int refusalId)
{
    const CTemporaryResourceOverride resources;
    const auto name = PromptRequired(promptId);
    // The member pointer lets link and label templates share this form. When the view turns the
    // name down, the refusal quotes it as it was typed.
    if (name && !(view.*door)(*name))
        return RefuseOnCommandLine(FormatString(refusalId, *name));
    return name ? FinishCommandLineForm(true) : DBNSUCCESS(false);
}

} // namespace

bool SelectRowsCmdLine(CJexDataView& view)
{
    const CTemporaryResourceOverride resources;
    const auto kind = PromptRequired(IDS_PROMPT_SELECT_KIND, YkTextInput::Word);
    if (!kind)
        return DBNSUCCESS(false);
    const auto type = SelectTypeOf(*kind);
    if (!type) {
        // SelectRows is not reached on this path, so the count of zero is written here.
        DBN_INTEGER_RESULT(0, 1);
        return RefuseOnCommandLine(FormatString(IDS_NO_SUCH_SELECT_KIND, *kind));
    }
    const auto text = PromptSelectText(*type);
    int count = 0;
    // Without a text SelectRows is not called, and count is reported as the 0 it started with.
    const bool selected = text && view.SelectRows(*type, *text, count, g_bFindExactMatch, g_bFindFromFirstRow);
    DBN_INTEGER_RESULT(count, 1);
    // Gives a reason only for ranges that name no rows of the view. The test of text keeps out the
    // case that PromptSelectText has already dealt with. In a view of 5 record rows the line
    // quotes the ranges and the 5; with 0 rows it says that the view holds none.
    if (!selected && type == SelectType::Range && text && !view.NamesRows(*text)) {
        const int rows = view.RecordRowCount();
        return RefuseOnCommandLine(rows > 0 ? FormatString(IDS_ROWS_NOT_IN_VIEW, *text, rows)
                                            : LoadString(IDS_DATA_VIEW_HOLDS_NO_ROWS));
    }
    return FinishCommandLineForm(selected);
}

bool SelectLinkTemplateCmdLine(CJexDataView& view)
{
    return ChooseTemplate(view, &CJexDataView::SelectLinkTemplate, IDS_PROMPT_LINK_TEMPLATE,
                          IDS_LINK_TEMPLATE_NOT_LISTED);
}

bool SelectLabelTemplateCmdLine(CJexDataView& view)
{
    return ChooseTemplate(view, &CJexDataView::SelectLabelTemplate, IDS_PROMPT_LABEL_TEMPLATE,
                          IDS_LABEL_TEMPLATE_NOT_LISTED);
}

bool SelectColumnCmdLine(CJexDataView& view)
{
    const CTemporaryResourceOverride resources;
    const auto column = PromptOptional(IDS_PROMPT_COLUMN);
    if (!column)
        return DBNSUCCESS(false);
    // An empty answer is not looked up but goes to SelectColumn as it is.
    if (!column->empty() && !view.HasColumn(*column))
        return RefuseColumn(*column);
    return FinishCommandLineForm(view.SelectColumn(*column));
}

bool SortCmdLine(CJexDataView& view)
{
    const CTemporaryResourceOverride resources;
    const auto columns = PromptOptional(IDS_PROMPT_SORT_COLUMNS);
    // The order is asked for only after the columns were answered, so a present order implies
    // present columns, and both can be dereferenced below.
    const auto order = columns ? PromptOptional(IDS_PROMPT_SORT_ORDER, YkTextInput::Word) : std::nullopt;
    if (!order)
        return DBNSUCCESS(false);
    if (const auto missing = MissingColumn(view, *columns))
        return RefuseColumn(*missing);
    return FinishCommandLineForm(view.Sort(*columns, *order));
}
