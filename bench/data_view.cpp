// The data view on the million-row table, in the running host, off screen.
#include "res/dialogs/column_values.h"
#include "shell/controls/column_browser.h"
#include "support/environment.h"
#include "support/measure.h"
#include "support/module_data_view.h"
#include "support/open_cursor.h"
#include "support/plain_sqlite.h"

#include <fstream>
#include <random>

namespace {

// Drives the data view through a Session, which writes the data link, opens the table and checks
// that the million rows are there. Opening, sorting and searching are held to a ratio against
// plain SQLite on the same file, repaints and the preview to milliseconds, and the peak of the
// process to megabytes. The static helpers work on the grid of the open view, so a Session has to
// be alive while they run, even where the variable looks unused.
constexpr int kNameColumn = 1;
constexpr double kRepaintMilliseconds = 30;

// Environment is the first base, so it is set up before the fixture and torn down after it.
class Session : private Environment, public DataViewFixture {
public:
    Session() : DataViewFixture({})
    {
        Require(UseDatabaseFile(MillionRowDatabase()), "cannot write the data link");
        OpenTable();
    }

    using DataViewFixture::DataView;
    using DataViewFixture::Grid;
    using DataViewFixture::ui;

    void OpenTable()
    {
        Open(TablePath(u"parts"));
        Require(CJexDataViewManager::GetDataView() && Grid().RealRowCount() == kMillion, "rows are missing");
        ShowRow(0);
    }

    static void ShowRow(int row)
    {
        // Keeping the selection matters to callers: the find stays limited to its selected column,
        // and select all is painted with everything still selected.
        Grid().SetCurrentCellAndKeepSelection({row, kNameColumn});
        User().Paint();
    }

    static void SortAndShowLastRow()
    {
        Require(DataView().GetView()->SortRows({{kNameColumn}}), "cannot sort");
        ShowRow(kMillion - 1);
    }

private:
    // GoogleTest leaves this pure virtual, so a fixture made outside a test needs an empty one.
    void TestBody() override {}
};

double PeakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    // Skips word by word to the label of the process's highest resident size, which Linux gives in
    // kilobytes: 102400 becomes 100 MB. Without the label the stream runs out and the answer is 0.
    while (status >> word && word != "VmHWM:") {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

// Reports the time that four runs in five stay under.
void MeasureMilliseconds(benchmark::State& state, double atMost, const Work& work)
{
    std::vector<double> times;
    while (state.KeepRunning()) {
        times.push_back(SecondsOf(work));
        state.SetIterationTime(times.back());
    }
    std::ranges::sort(times);
    // With 50 runs the index is 40, the 41st shortest time, so nine slower runs cannot affect the
    // figure. There must be at least one run.
    ReportFigure(state, "ms", 1000 * times[times.size() * 4 / 5], atMost);
}

// Comes first, while nothing else has raised the peak.
void PeakMemoryAfterSorting(benchmark::State& state)
{
    const Session session;
    while (state.KeepRunning())
        state.SetIterationTime(SecondsOf(Session::SortAndShowLastRow));
    // The peak never falls, so this one reading also takes in starting the host and opening the
    // table.
    ReportFigure(state, "MB", PeakResidentMegabytes(), 100);
}

void OpenToFirstPage(benchmark::State& state)
{
    Session session;
    MeasureRatio(
        state, 2, [&] { session.OpenTable(); },
        [] {
            // The yardstick connects afresh on every run, then counts the rows and reads all the
            // keys.
            PlainSqlite plain(MillionRowDatabase());
            plain.ReadKeys("select count(*) from parts");
            plain.ReadKeys("select rowid from parts");
        });
}

void SortAndJumpToEnd(benchmark::State& state)
{
    const Session session;
    MeasureRatio(state, 1.5, Session::SortAndShowLastRow,
                 [] { PlainSqlite(MillionRowDatabase()).ReadKeys("select rowid from parts order by name"); });
}

// Find in the name column, against SQLite's own query for the rows that hold that text, as a find looks for it
// anywhere in a value.
void FindInLastRow(benchmark::State& state)
{
    const Session session;
    // The text comes from the last row and the search starts at the first, so the find must pass
    // all the other rows. An earlier row with the same text would stop it there and fail the
    // check.
    const CString name = Session::Grid().GetValueRowCol(kMillion - 1, kNameColumn);
    Session::Grid().SetSelection({.columns = {kNameColumn}});
    MeasureRatio(
        state, 1.5,
        [&] {
            Session::ShowRow(0);
            GridSearch(Session::Grid()).FindNext({name});
            Require(Session::Grid().GetCurrentRow() == kMillion - 1, "the value was not found");
        },
        [&] {
            // A pattern that begins with a wildcard cannot be sought in an index, so SQLite has to
            // look at every name.
            PlainSqlite(MillionRowDatabase()).ReadKeys("select id from parts where name like '%" + ToUtf8(name) + "%'");
        });
}

// Find in every column, against SQLite's own query for the rows that hold the text in any column.
void FindInAnyColumn(benchmark::State& state)
{
    const Session session;
    const std::string name = ToUtf8(Session::Grid().GetValueRowCol(kMillion - 1, kNameColumn));
    std::string anyColumn;
    // Gives "id like '%x%' or name like '%x%'" and so on, with " or " only between the terms. A
    // column left out here would make the yardstick do less than the find.
    for (const char* column : {"id", "name", "kind", "quantity", "price", "weight", "made", "note"})
        anyColumn += std::string(anyColumn.empty() ? "" : " or ") + column + " like '%" + name + "%'";
    Session::Grid().ClearSelection();
    MeasureRatio(
        state, 1.5,
        [&] {
            Session::ShowRow(0);
            GridSearch(Session::Grid()).FindNext({FromUtf8(name)});
            Require(Session::Grid().GetCurrentRow() == kMillion - 1, "the value was not found");
        },
        [&] { PlainSqlite(MillionRowDatabase()).ReadKeys("select id from parts where " + anyColumn); });
}

// The million values of the key column: typing finds one, and End goes to the last.
void ColumnValuesFindAndGoToEnd(benchmark::State& state)
{
    Session session;
    DataLink link;
    link.Set(kLinkProvider, kProviderSqlite);
    link.Set(kLinkDataSource, FromUtf8(MillionRowDatabase().string()));
    std::shared_ptr<IDBSession> pProvider;
    Require(!Failed(ConnectDataLink(link, {}, pProvider)), "cannot connect");
    CQorSession values;
    values.Attach(pProvider);
    int fetched = 0;
    MeasureRatio(
        state, 1.5,
        [&] {
            CJexColumnBrowser browser(&values, false, nullptr);
            browser.m_strTable = u"parts";
            browser.m_strColumn = u"id";
            // The handler has to be in place before DoModal, which does not return until the
            // dialog is closed.
            session.ui.ExpectDialog(IDD_COLUMN_VALUES, [](UiWindow& dialog) {
                dialog.Type(u"77777");
                Require(dialog.SelectedItems(IDC_COLUMN_VALUES).front() == u"77777", "not found");
                dialog.Press(Key::End);
                dialog.Click(IDOK);
            });
            // The last value shows that the ids are in order as numbers: as text, 999999 would
            // come last.
            Require(browser.DoModal() == IDOK && browser.m_strResult == u"1000000", "not at the end");
            fetched = browser.RowsFetched();
        },
        [] { PlainSqlite(MillionRowDatabase()).ReadAsText("select distinct id from parts order by id"); });
    state.counters["rows_fetched"] = fetched;
}

void JumpAndRepaint(benchmark::State& state)
{
    const Session session;
    // The generator keeps its default seed, so every run of the benchmark jumps to the same rows
    // in the same order.
    std::mt19937 random;
    MeasureMilliseconds(state, kRepaintMilliseconds, [&] { Session::ShowRow(static_cast<int>(random() % kMillion)); });
}

void SelectAllAndRepaint(benchmark::State& state)
{
    const Session session;
    MeasureMilliseconds(state, kRepaintMilliseconds, [] {
        // Each run goes from nothing selected to everything selected.
        Session::Grid().ClearSelection();
        Session::Grid().SelectAll();
        Session::ShowRow(0);
    });
}

void PreviewFirstPage(benchmark::State& state)
{
    const Session session;
    MeasureMilliseconds(state, 100, [] {
        // Both calls are timed, so the 100 ms are for the pair.
        Require(Session::DataView().PrintView(), "no preview");
        Session::DataView().PrintView();
    });
}

// Manual time makes the library use the seconds given to SetIterationTime, which leaves out the
// set-up.
#define QUICK_BENCHMARK(function) BENCHMARK(function)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond)

// Benchmarks run in the order they are registered, so this line has to stay ahead of the others.
SLOW_BENCHMARK(PeakMemoryAfterSorting);
SLOW_BENCHMARK(OpenToFirstPage);
SLOW_BENCHMARK(SortAndJumpToEnd);
SLOW_BENCHMARK(FindInLastRow);
SLOW_BENCHMARK(FindInAnyColumn);
SLOW_BENCHMARK(ColumnValuesFindAndGoToEnd);
QUICK_BENCHMARK(JumpAndRepaint);
QUICK_BENCHMARK(SelectAllAndRepaint);
QUICK_BENCHMARK(PreviewFirstPage);

} // namespace
