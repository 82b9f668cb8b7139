// How the work holds up as it grows, in the running host, off screen: a search through ten million sorted rows, and a
// command in a drawing of 200,000 objects.
#include "host/api/view.h"
#include "support/crowd.h"
#include "support/environment.h"
#include "support/measure.h"
#include "support/module_data_view.h"
#include "support/plain_sqlite.h"

namespace {

constexpr int kNameColumn = 1;
constexpr int kTenMillion = 10'000'000;

// The parts of RowDatabase(rows) in the data view of the running host, off screen, sorted by name.
class SortedParts : private Environment, public DataViewFixture {
public:
    explicit SortedParts(int rows) : DataViewFixture({}), m_lastName(FromUtf8(PlainSqlite::LastName(RowDatabase(rows))))
    {
        DataLink link = database.Link();
        link.Set(kLinkDataSource, FromUtf8(RowDatabase(rows).string()));
        std::error_code error;
        Require(WriteDataLinkFile(QelDataLinkPath(kSourceName).value(), link, error), "cannot write the data link");
        Open(TablePath(u"parts"));
        Require(CJexDataViewManager::GetDataView() && Grid().RealRowCount() == rows, "rows are missing");
        Require(DataView().GetView()->SortRows({{kNameColumn}}), "cannot sort");
    }

    // From the first row, as "dvSelectRows V" does.
    void FindLastName() const
    {
        Grid().SetCurrentCellAndKeepSelection({0, kNameColumn});
        int selected = 0;
        Require(DataView().SelectRows(CJexDataView::eSelectType::Value, m_lastName, selected, true, false) &&
                    Grid().GetCurrentRow() == Grid().RealRowCount() - 1,
                "the last name was not found");
    }

private:
    void TestBody() override {}

    CString m_lastName;
};

// The argument is the number of rows.
void SortedSearch(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range());
    const SortedParts parts(rows);
    MeasureRatio(
        state, 1.5, [&] { parts.FindLastName(); },
        [&] { PlainSqlite(RowDatabase(rows)).ReadAsText("select * from parts order by name"); });
}

// The host and the module with a drawing of circles, lines, rectangles and texts, all in view.
class CrowdedDrawing : private Environment, public ModuleFixture {
public:
    explicit CrowdedDrawing(int objects)
    {
        const YkDbUndoGroup step(&Drawing());
        for (int i = 0; i < objects; ++i)
            Drawing().add(CrowdMember(i));
        Document().zoomToExtents();
        ui.Pump();
        ykedUpdateDisplay();
    }

    // As typed at the command line, up to the painted screen.
    void Command(CStringView line)
    {
        Run(line);
        ykedUpdateDisplay();
    }

private:
    void TestBody() override {}
};

// The time of one command in a drawing of 200,000 objects, against one of 1,000.
void CommandInLargeDrawing(benchmark::State& state)
{
    constexpr int kCommands = 40;
    const auto commandTime = [](CrowdedDrawing& drawing) {
        std::vector<double> times;
        for (int i = 0; i < kCommands; ++i)
            times.push_back(SecondsOf([&] { drawing.Command(u"circle " + ToText(i * 7 % 400) + u" 20 3"); }));
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    double small = 0;
    double large = 0;
    {
        CrowdedDrawing drawing(1'000);
        small = commandTime(drawing);
    }
    CrowdedDrawing drawing(200'000);
    while (state.KeepRunning()) {
        large = commandTime(drawing);
        state.SetIterationTime(large);
    }
    state.counters["small_ms"] = small * 1000;
    ReportFigure(state, "ratio", large / small, 1.5);
}

SLOW_BENCHMARK(SortedSearch)->Arg(kMillion);
ONCE_BENCHMARK(SortedSearch)->Arg(kTenMillion);
SLOW_BENCHMARK(CommandInLargeDrawing);

} // namespace
