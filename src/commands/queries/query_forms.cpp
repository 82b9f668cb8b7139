/*
 * Attaches tables, shows them in the data view, and creates, edits, runs and deletes the drawing's
 * queries. NewQueryForTable, EditQuery, ViewTable and ViewLinkedTable branch on getCMDDIA, with
 * choosers and editors on one side and the forms ending in CmdLine on the other. The forms that
 * run something preset three counts, obtain a connected source and leave execution and reporting
 * to RunForScript. The forms that write a query check its name first and store the text together
 * with the two indicator answers, which are remembered between calls.
 */
#include "commands/queries/query_forms.h"

#include "commands/data_sources/connection.h"
#include "commands/data_sources/select_ds.h"
#include "commands/templates/template_forms.h"
#include "dataview/query_executor.h"
#include "engine/engine.h"
#include "host/api/application.h"
#include "host/api/command_line.h"
#include "host/api/documents.h"
#include "host/api/variables.h"
#include "links/entries.h"
#include "manager/entries.h"
#include "query/entries.h"
#include "res/strings/commands.h"
#include "res/strings/manager.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/names.h"
#include "shell/resource_scope.h"
#include "shell/script_results.h"
#include "shell/settings.h"

#include <algorithm>

namespace {

// The query editor's tab on which a query that was typed as text opens.
constexpr int kSqlTab = 3;

// The latest answers, which the prompts offer again.
bool g_bQueryIndicateRecords = true;
bool g_bQueryIndicateObjects = false;

void ReportCounts(std::int64_t first, std::int64_t second, std::int64_t third)
{
    DBN_INTEGER_RESULT(first, 1);
    DBN_INTEGER_RESULT(second, 2);
    DBN_INTEGER_RESULT(third, 3);
}

// Nothing executed, one error, no rows.
void PresetCounts()
{
    // Called before the first prompt, so that these numbers stand when the user gives up or the
    // source cannot be connected.
    ReportCounts(0, 1, 0);
}

bool RunForScript(const CQelPath& source, bool editable)
{
    CJexQueryExecutor executor;
    // Set before init, so that it holds for the run and for the report of a failed init alike.
    executor.m_fExecInScript = true;
    if (executor.init(&source, editable, dbNexusSettings().isSqlPassthru()))
        executor.Execute(eQueryInfoState::Table);
    else
        executor.ReportInitFailure();
    // Written after a failed init too, so the executor's own numbers replace the preset ones in
    // either case.
    ReportCounts(executor.m_nExecuted, executor.m_nErrors, executor.m_nRowsAffected);
    return FinishCommandLineForm(executor.Succeeded());
}

// A query that indicated nothing would have no effect, so records are indicated then.
bool PromptIndicators()
{
    if (!PromptOnOff(IDS_PROMPT_INDICATE_RECORDS, g_bQueryIndicateRecords) ||
        !PromptOnOff(IDS_PROMPT_INDICATE_OBJECTS, g_bQueryIndicateObjects))
        return false;
    // Off for both becomes records on and objects off. The remembered answer itself is changed, so
    // the next prompt offers records as on.
    if (!g_bQueryIndicateObjects)
        g_bQueryIndicateRecords = true;
    return true;
}

// A new query needs a free name that may be made; any other, the name of a stored query.
CString QueryNameRefusal(CStringView name, bool isNew)
{
    const auto stored = CQelDwgQueries().FindQuery(name);
    // An empty string means that the name will do. For a new query a name already in use is
    // refused with its stored spelling, which may differ from what was typed.
    if (!isNew)
        return stored ? CString() : FormatString(IDS_NO_SUCH_QUERY, name);
    return stored ? FormatString(IDS_QUERY_NAME_USED, stored->GetQueryName()) : JexNameRefusal(name);
}

CQelQuery WithSql(CQelQuery query, CStringView sql)
{
    // Works on a copy, so in ReplaceSql the query that was found stays as it is until UpdateQuery
    // takes the changed one. What is not set here, such as name and path, is carried over.
    query.SetSQLCommand(sql);
    query.SetQuerySettings(
        {.tab = kSqlTab, .indicateObjects = g_bQueryIndicateObjects, .indicateRecords = g_bQueryIndicateRecords});
    return query;
}

bool AddQuery(const CQelPath& table, CStringView name, CStringView sql)
{
    CQelQuery query;
    query.InitQelPath(table);
    query.SetQueryName(name);
    return CQelDwgQueries().AddQuery(WithSql(query, sql));
}

bool ReplaceSql(CStringView name, CStringView sql)
{
    CQelDwgQueries queries;
    const auto query = queries.FindQuery(name);
    // A name that is not found gives false, without an attempt to update.
    return query && queries.UpdateQuery(WithSql(*query, sql));
}

} // namespace

bool IsSameATableName(const CQelATable& first, const CQelATable& second)
{
    // Two tables without a name do not count as the same, although their names compare equal.
    return !first.GetName().empty() && first.GetName() == second.GetName();
}

void AttachTable()
{
    const auto chosen = ChooseTable(CSelectDS::Mode::AttachTable);
    if (!chosen)
        return;
    const CQelATable table(*chosen);
    CQelDwgATables attached;
    const auto isNamesake = [&](const auto& other) { return IsSameATableName(*other, table); };
    // A data source that ignores letter case may know the table under another spelling too.
    if (std::ranges::any_of(attached.getList(), isNamesake) || attached.FindATable(table))
        DbNxsMessageBox(nullptr, IDS_TABLE_ALREADY_ATTACHED);
    else if (attached.AddATable(table)) {
        // Reached only when the table was added; the tree is refreshed and the user told, with
        // table, data source and drawing title in the line.
        RefreshDataSources();
        ykutPrintf(FormatString(IDS_TABLE_ATTACHED, chosen->getName(kQelTableName), chosen->getName(kQelEnvName),
                                ykDocManagerPtr()->curDocument()->title()));
    }
}

void NewQueryForTable()
{
    if (!getCMDDIA()) {
        NewQueryCmdLine(true);
    } else if (const auto table = ChooseTable(CSelectDS::Mode::NewQuery)) {
        getQelCSys().setCurrent(*table);
        StartQueryNew(ykedGetKrvnFrame(), *table);
    }
}

void EditQuery()
{
    if (!getCMDDIA()) {
        NewQueryCmdLine(false);
        return;
    }
    const auto query = CQelDwgQueries().FindQuery(SelectDrawingQuery());
    // The query is dereferenced only after a true answer, so a null from FindQuery must be turned
    // down by ConnectSessionOfPath.
    if (ConnectSessionOfPath(query.get())) {
        getQelCSys().setCurrent(*query);
        StartQueryEdit(ykedGetKrvnFrame(), *query);
    }
}

void ViewTable(bool edit)
{
    // The flag decides two things in the dialog form: which wording the chooser shows, and whether
    // the data view opens the table for editing.
    if (!getCMDDIA())
        ViewTableCmdLine(edit);
    else if (const auto table = ChooseTable(edit ? CSelectDS::Mode::EditTable : CSelectDS::Mode::ViewTable))
        ShowInDataView(*table, edit);
}

void ViewLinkedTable(bool edit)
{
    if (!getCMDDIA()) {
        ViewLinkedTableCmdLine(edit);
    } else if (const auto linkTemplate = SelectLinkTemplate(IDS_PICK_LINK_TEMPLATE_TO_OPEN, PickerAction::Apply)) {
        // The executor reports a data source that is still not connected.
        EnsureSessionConnected(*linkTemplate);
        ShowInDataView(*linkTemplate, edit);
    }
}

bool ViewTableCmdLine(bool edit)
{
    const CTemporaryResourceOverride resources;
    PresetCounts();
    CQelPath table;
    if (!PromptTablePath(table))
        return DBNSUCCESS(false);
    // The chosen table becomes the current one before it is run, so it stays current even if the
    // execution fails.
    getQelCSys().setCurrent(table);
    return RunForScript(table, edit);
}

bool ViewLinkedTableCmdLine(bool edit)
{
    const CTemporaryResourceOverride resources;
    PresetCounts();
    const auto linkTemplate = PromptConnectedLinkTemplate();
    // Without a connected template the form ends as failed, and the counts from PresetCounts
    // remain.
    return linkTemplate ? RunForScript(*linkTemplate, edit) : DBNSUCCESS(false);
}

bool ExecuteQueryCmdLine()
{
    const CTemporaryResourceOverride resources;
    PresetCounts();
    const auto name = PromptRequired(IDS_PROMPT_QUERY);
    const auto query = name ? CQelDwgQueries().FindQuery(*name) : nullptr;
    // Tells apart the ways to have no query: an unknown name is refused with a line, while giving
    // up at the prompt falls through to the plain failure below.
    if (name && !query)
        return RefuseOnCommandLine(FormatString(IDS_NO_SUCH_QUERY, *name));
    if (!query || !ConnectForCommandLine(*query))
        return DBNSUCCESS(false);
    getQelCSys().setCurrent(*query);
    // The rows can be edited unless the option to open tables read-only is set.
    return RunForScript(*query, !openReadOnlyDbTables());
}

bool NewQueryCmdLine(bool isNew)
{
    const CTemporaryResourceOverride resources;
    CQelPath table;
    // Only a new query needs a table. For an existing one the first operand skips that prompt, and
    // the empty path is never used, since ReplaceSql does not take it.
    const auto name = !isNew || PromptTablePath(table) ? PromptRequired(IDS_PROMPT_QUERY) : std::nullopt;
    // The name is judged before the SQL is asked for, so nobody types a statement in vain. A
    // missing name gives no refusal and ends at the test of sql below.
    if (const CString refusal = name ? QueryNameRefusal(*name, isNew) : CString(); !refusal.empty())
        return RefuseOnCommandLine(refusal);
    // Takes the whole line, because a statement contains spaces.
    const auto sql = name ? PromptRequired(IDS_PROMPT_SQL, YkTextInput::WholeLine) : std::nullopt;
    if (!sql || !PromptIndicators())
        return DBNSUCCESS(false);
    // Nothing is stored before this point, so giving up at any of the prompts leaves the queries
    // unchanged.
    return FinishCommandLineForm(isNew ? AddQuery(table, *name, *sql) : ReplaceSql(*name, *sql));
}

bool DeleteQueryCmdLine()
{
    const CTemporaryResourceOverride resources;
    const auto name = PromptRequired(IDS_PROMPT_QUERY);
    // Passing false asks for a stored query, the same test that editing uses, so an unknown name
    // is refused before anything is erased.
    if (const CString refusal = name ? QueryNameRefusal(*name, false) : CString(); !refusal.empty())
        return RefuseOnCommandLine(refusal);
    return name ? FinishCommandLineForm(qelUpiEraseQuery(*name)) : DBNSUCCESS(false);
}

bool ShowOpenStats()
{
    const CTemporaryResourceOverride resources;
    const QelOpenStats stats = GetOpenStats();
    const auto connecting = static_cast<int>(stats.connectMilliseconds);
    const auto listing = static_cast<int>(stats.listMilliseconds);
    // Here the three results mean something else than after a query: the time spent connecting,
    // the time spent listing, both in milliseconds, and the number of connections. The printed
    // line shows the same numbers.
    ReportCounts(connecting, listing, stats.connections);
    ykutPrintf(FormatString(IDS_OPEN_STATISTICS, connecting, listing, stats.connections));
    return DBNSUCCESS(true);
}
