// The data view's link commands on 100,000 rows and objects, against their own time for 10,000.
#include "host/api/selection.h"
#include "host/drawing/drawing_file.h"
#include "shell/settings.h"
#include "support/base_files.h"
#include "support/crowd.h"
#include "support/engine_park.h"
#include "support/environment.h"
#include "support/measure.h"
#include "support/module_data_view.h"
#include "support/plain_sqlite.h"

namespace {

constexpr int kMany = 100'000;
constexpr int kFew = 10'000;
// Ten times the rows take about ten times as long when the work per row is constant, and about a
// hundred times as long when each row scans the others. A limit of 15 lets the first pass with
// some room for noise and still catches the second.
constexpr double kLinear = 15;
constexpr double kRowByRow = 12;

// A table in the data view, and as many circles in the drawing.
class Plan : private Environment, public DataViewFixture {
public:
    // The base class has to create and fill the table before the body can open it and define the
    // template "Parts" on its id. The recursive query numbers the rows 1 to `size`, and AddCircles
    // is asked for the same number of objects, so that rows and objects can be paired one to one.
    explicit Plan(int size)
        : DataViewFixture("create table parts (id integer primary key, name text);"
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                          std::to_string(size) + ") insert into parts select i, 'part ' || i from n"),
          m_size(size), m_objects(AddCircles(size))
    {
        Run(u"set CMDDIA 0");
        Open(TablePath(u"parts"));
        TestPark::AddLinkTemplate(u"Parts", TablePath(u"parts"), {u"id"});
    }

    double Linking()
    {
        // The circles are selected before the clock starts, and the links are counted after it has
        // stopped, so the figure holds the command alone.
        ykedSSSetFirst(m_objects);
        const double seconds = SecondsOfCommand(u"dvLink");
        Require(qelUpiLSelFilterByLinkTemplate(u"Parts").value().length() == m_size, "links are missing");
        return seconds;
    }

    double MarkingRows() { return FindingRows(true); }
    double ShowingOnlyRows() { return FindingRows(false); }

    double FindingObjects()
    {
        // The links are made one by one without timing. The command then has to lead from the
        // selected rows back to exactly the circles in m_objects.
        LinkEachRow();
        Grid().SelectAll();
        const double seconds = SecondsOfCommand(u"dvViewLObjects");
        Require(ykedSSGetFirst() == m_objects, "objects are missing");
        return seconds;
    }

private:
    void TestBody() override {}

    double SecondsOfCommand(CStringView command)
    {
        const double seconds = SecondsOf([&] { Run(command); });
        // The command reports its result through the fifth user integer, where 1 means success. It
        // is read outside the timed part, and a failed command ends the run instead of passing for
        // a quick one.
        Require(UserI(5) == 1, "the command failed");
        return seconds;
    }

    void LinkEachRow() const
    {
        // The object's own number serves as the key value, so object 7 is linked to the row with
        // id 7. The row counts checked in FindingRows therefore depend on the circles' numbers
        // matching the ids 1 to m_size.
        for (const YkDbObjectId object : m_objects)
            TestPark::Link(object, TestPark::Key({std::int64_t{object.number()}}, u"Parts"));
    }

    double FindingRows(bool showAll)
    {
        LinkEachRow();
        // The setting decides what the command does with the rows it finds, so it is made before
        // the command runs. With true the rows are marked among the others and the marked ones are
        // counted; with false the grid's own row count is compared.
        dbNexusSettings().setShowAllRecords(showAll);
        ykedSSSetFirst(m_objects);
        const double seconds = SecondsOfCommand(u"dvViewLRecords");
        Require((showAll ? Grid().GetMarkedRowsCount() : Grid().RealRowCount()) == m_size, "rows are missing");
        return seconds;
    }

    int m_size;
    YkDbObjectIdArray m_objects;
};

// `job` is one of the timing methods of Plan. Both sizes run in every iteration and the lowest
// time of each is kept, which drops runs that other work on the machine slowed down. If the best
// times are 0.2 s and 2.4 s, the ratio is 12 and stays within kLinear.
template <double (Plan::*job)()>
void ToATenth(benchmark::State& state)
{
    double bestOfMany = std::numeric_limits<double>::max();
    double bestOfFew = bestOfMany;
    while (state.KeepRunning()) {
        // The Plan is a temporary that is gone at the end of the statement, so the small drawing
        // and table do not exist any more when the large ones are built. Building them is not in
        // the time that the job returns.
        bestOfFew = std::min(bestOfFew, (Plan(kFew).*job)());
        const double seconds = (Plan(kMany).*job)();
        bestOfMany = std::min(bestOfMany, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["yardstick_ms"] = 1000 * bestOfFew;
    ReportFigure(state, "ratio", bestOfMany / bestOfFew, kLinear);
}

// The built program, running a script that links one row at a time, as a person works down a table: after each link
// the data view selects the next row.
class RowByRow {
public:
    explicit RowByRow(int size) : m_size(size)
    {
        PlainSqlite(m_folder / "parts.db")
            .Execute("create table parts (id integer primary key, name text);"
                     "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                     std::to_string(size) + ") insert into parts select i, 'part ' || i from n");
        // The data source path goes up one folder because the link file lies in "datalinks" while
        // the database lies beside that folder.
        m_folder.Write("datalinks/parts.UDL", "[oledb]\nProvider=SQLite;Data Source=../parts.db\n");
        YkDbDatabase drawing;
        for (int i = 0; i < size; ++i)
            drawing.add(CrowdMember(i));
        m_folder.Write("plan.kvd", DrawingFile::serialize(drawing));
        // The script defines the link template, opens the table for editing and selects the first
        // row, once. The links that follow rely on the view moving on by itself: the third dvLink
        // names object 3 and meets the third row.
        std::string script = "set CMDDIA 0\n"
                             "dbnDefineLT\nparts\n\n\nparts\nParts\nid\n"
                             "dbnEditTable\nparts\n\n\nparts\n"
                             "dvSelectLT\nParts\n"
                             "dvSelectRows\nFirst\n";
        for (int i = 1; i <= size; ++i)
            script += "dvLink\n" + std::to_string(i) + "\n";
        m_folder.Write("script", script);
    }

    double Seconds() const
    {
        const double seconds = SecondsOf([&] {
            // The shell changes to the folder first, so that the profile, script and drawing can
            // be given by relative names. Redirecting truncates "output", so a second call on the
            // same object counts the messages of its own run.
            const std::string command = "cd '" + m_folder.Path().string() +
                                        "' && QT_QPA_PLATFORM=offscreen '" DBNEXUS_BIN_DIR
                                        "/korvane' --profile . --script script plan.kvd >output 2>&1";
            Require(std::system(command.c_str()) == 0, "korvane failed");
        });
        const std::string output = m_folder.Read("output");
        constexpr std::string_view kLinked = "1 row(s) linked to 1 object(s).";
        int links = 0;
        // Each message must tell of one row and one object, so a link that took in more, or
        // failed, leaves the count short of m_size. The search resumes one character after the
        // last match.
        for (size_t at = output.find(kLinked); at != std::string::npos; at = output.find(kLinked, at + 1))
            ++links;
        Require(links == m_size, "rows were not linked");
        return seconds;
    }

private:
    TempFolder m_folder;
    int m_size;
};

// The smaller run goes before and after the larger, which takes minutes, so that both meet the machine as it is.
void RowByRowToATenth(benchmark::State& state)
{
    double many = 0;
    double few = 0;
    while (state.KeepRunning()) {
        const RowByRow small(kFew);
        const double before = small.Seconds();
        many = RowByRow(kMany).Seconds();
        // The mean of both small runs is the yardstick: 4 s before and 6 s after give 5 s, and the
        // large run may then take 60 s. Preparing the folders is not timed, but starting the
        // program is part of each run.
        few = (before + small.Seconds()) / 2;
        state.SetIterationTime(many);
    }
    state.counters["yardstick_ms"] = 1000 * few;
    ReportFigure(state, "ratio", many / few, kRowByRow);
}

} // namespace

SLOW_BENCHMARK(ToATenth<&Plan::Linking>);
SLOW_BENCHMARK(ToATenth<&Plan::MarkingRows>);
SLOW_BENCHMARK(ToATenth<&Plan::ShowingOnlyRows>);
SLOW_BENCHMARK(ToATenth<&Plan::FindingObjects>);
// A run takes minutes: once.
BENCHMARK(RowByRowToATenth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
