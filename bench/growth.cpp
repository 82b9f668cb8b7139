// How the work holds up as it grows, in the running host, off screen: a search through ten million sorted rows, the
// same on a server, and a command in a drawing of 200,000 objects.
#include "host/api/view.h"
#include "res/dialogs/qel_login.h"
#include "support/crowd.h"
#include "support/data_source.h"
#include "support/environment.h"
#include "support/measure.h"
#include "support/module_data_view.h"
#include "support/plain_sqlite.h"

namespace {

constexpr int kNameColumn = 1;
constexpr int kTenMillion = 10'000'000;

// A table "parts" with a column "name" as its second, in the data view of the running host, off screen, sorted by
// that name.
class SortedParts : private Environment, public DataViewFixture {
public:
    SortedParts(const DataLink& link, int rows, const std::string& lastName)
        : DataViewFixture({}), m_lastName(FromUtf8(lastName))
    {
        std::error_code error;
        Require(WriteDataLinkFile(QelDataLinkPath(kSourceName).value(), link.WithoutPassword(), error),
                "cannot write the data link");
        if (!link.Password().empty()) {
            ui.ExpectDialog(IDD_QEL_LOGIN, [password = link.Password()](UiWindow& dialog) {
                dialog.SetText(IDC_QEL_LOGIN_PASSWORD, password);
                dialog.Click(IDOK);
            });
        }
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
    DataLink link;
    link.Set(kLinkProvider, kProviderSqlite);
    link.Set(kLinkDataSource, FromUtf8(RowDatabase(rows).string()));
    const SortedParts parts(link, rows, PlainSqlite::LastName(RowDatabase(rows)));
    MeasureRatio(
        state, 1.5, [&] { parts.FindLastName(); },
        [&] { PlainSqlite(RowDatabase(rows)).ReadAsText("select * from parts order by name"); });
}

// A million rows on a server, against its copying of the view's ordered rows to its own client.
void ServerSortedSearch(benchmark::State& state)
{
    Require(PostgresSource::IsAvailable(), PostgresSource::kHowToStart);
    PostgresSource server(R"(
        create unlogged table parts as
        select i::int id, md5(i::text) "name", i % 1000 quantity, (i % 100000 / 100.0)::numeric(10,2) price,
               date '2000-01-01' + (i % 9000)::int made, 'a note on part ' || i note
        from generate_series(1, 1000000) i;
        alter table parts add primary key (id);
        vacuum analyze parts)");
    const std::string lastName = server.Run("select max(name) from parts");
    const SortedParts parts(server.Link(), kMillion, lastName);
    MeasureRatio(
        state, 2, [&] { parts.FindLastName(); },
        [&] { server.Run("\\copy (select * from parts order by name) to /dev/null"); });
}

// The host and the module with a drawing of circles, lines, rectangles and texts, of which the view shows the same
// few whatever their number.
class CrowdedDrawing : private Environment, public ModuleFixture {
public:
    explicit CrowdedDrawing(int objects)
    {
        const YkDbUndoGroup step(&Drawing());
        for (int i = 0; i < objects; ++i)
            Drawing().add(CrowdMember(i));
        ykedSetView({200, 10}, 0, 30);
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

// The time of one command in a drawing of 200,000 objects, against one of 1,000, on the same view.
void CommandInLargeDrawing(benchmark::State& state)
{
    constexpr int kCommands = 40;
    const auto commandTime = [](CrowdedDrawing& drawing) {
        std::vector<double> times;
        for (int i = 0; i < kCommands; ++i)
            times.push_back(SecondsOf([&] { drawing.Command(u"circle " + ToText(185 + i * 7 % 30) + u" 10 1"); }));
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
LONG_BENCHMARK(SortedSearch)->Arg(kTenMillion);
LONG_BENCHMARK(ServerSortedSearch);
SLOW_BENCHMARK(CommandInLargeDrawing);

} // namespace
