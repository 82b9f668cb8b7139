// How the work holds up as it grows, in the running host, off screen: a search through ten million sorted rows, the
// same on the servers, and commands in a drawing of 200,000 objects, one that draws and one that names an object.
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

// The database's own query that finds the rows of that name.
std::string FilterFor(const std::string& name)
{
    return "select id from parts where name = '" + name + "'";
}

// The argument is the number of rows.
void SortedSearch(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range());
    DataLink link;
    link.Set(kLinkProvider, kProviderSqlite);
    link.Set(kLinkDataSource, FromUtf8(RowDatabase(rows).string()));
    const std::string lastName = PlainSqlite::LastName(RowDatabase(rows));
    const SortedParts parts(link, rows, lastName);
    MeasureRatio(
        state, 1.5, [&] { parts.FindLastName(); },
        [&] { PlainSqlite(RowDatabase(rows)).ReadKeys(FilterFor(lastName)); });
}

// A million rows on a server, against the server filtering them for the same name for its own client.
void MeasureServerSearch(benchmark::State& state, ServerSource& server)
{
    const std::string lastName = server.Run("select max(name) from parts");
    const SortedParts parts(server.Link(), kMillion, lastName);
    MeasureRatio(
        state, 1.5, [&] { parts.FindLastName(); }, [&] { server.Run(FilterFor(lastName)); });
}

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
    MeasureServerSearch(state, server);
}

void MariaDbSortedSearch(benchmark::State& state)
{
    Require(MariaDbSource::IsAvailable(), MariaDbSource::kHowToStart);
    MariaDbSource server(R"(
        create table parts (id int primary key, name varchar(40), quantity int, price decimal(10,2), made date,
                            note varchar(60));
        insert into parts
        select seq, md5(seq), seq % 1000, seq % 100000 / 100.0, date '2000-01-01' + interval (seq % 9000) day,
               concat('a note on part ', seq)
        from seq_1_to_1000000;
        analyze table parts)");
    MeasureServerSearch(state, server);
}

// The host and the module with drawings of circles, lines, rectangles and texts, of which the view shows the same few
// whatever their number.
class CrowdedDrawings : private Environment, public ModuleFixture {
public:
    explicit CrowdedDrawings(std::initializer_list<int> sizes)
    {
        for (const int objects : sizes) {
            if (!m_sizes.empty())
                Run(u"new");
            const YkDbUndoGroup step(&Drawing());
            for (int i = 0; i < objects; ++i)
                Drawing().add(CrowdMember(i));
            ykedSetView({200, 10}, 0, 30);
            m_sizes.push_back(objects);
        }
        for (std::size_t i = 0; i < m_sizes.size(); ++i) {
            Run(u"switch " + ToText(i + 1));
            Require(std::ssize(Drawing().objects()) == m_sizes[i], "the drawings are not those asked for");
        }
    }

    // Numbered from 1, in the order of the sizes.
    void Show(int drawing)
    {
        Run(u"switch " + ToText(drawing));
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

    std::vector<int> m_sizes;
};

constexpr std::array kDrawingSizes{1'000, 200'000};

// The n-th of the commands, in a drawing of that many objects.
using CommandLine = CString (*)(int objects, int n);

CString DrawCircle(int /*objects*/, int n)
{
    return u"circle " + ToText(185 + n * 7 % 30) + u" 10 1";
}

// Objects all over the drawing, mostly out of view.
CString SelectOne(int objects, int n)
{
    return u"select " + ToText(1 + n * 7919 % objects);
}

// The time of one command in a drawing of 200,000 objects, against one of 1,000, on the same view. The two take turns,
// a few commands at a time, so that both meet the machine as it is.
template <CommandLine command>
void CommandInLargeDrawing(benchmark::State& state)
{
    constexpr int kTurns = 8;
    constexpr int kCommandsInTurn = 5;
    CrowdedDrawings drawings{kDrawingSizes[0], kDrawingSizes[1]};
    double small = 0;
    double large = 0;
    while (state.KeepRunning()) {
        std::array<std::vector<double>, kDrawingSizes.size()> times;
        for (int turn = 0; turn < kTurns; ++turn) {
            for (std::size_t drawing = 0; drawing < times.size(); ++drawing) {
                drawings.Show(static_cast<int>(drawing) + 1);
                for (int i = 0; i < kCommandsInTurn; ++i) {
                    const CString line = command(kDrawingSizes[drawing], turn * kCommandsInTurn + i);
                    times[drawing].push_back(SecondsOf([&] { drawings.Command(line); }));
                }
            }
        }
        for (std::vector<double>& each : times)
            std::ranges::sort(each);
        small = times[0][times[0].size() / 2];
        large = times[1][times[1].size() / 2];
        state.SetIterationTime(large);
    }
    state.counters["small_ms"] = small * 1000;
    ReportFigure(state, "ratio", large / small, 1.5);
}

SLOW_BENCHMARK(SortedSearch)->Arg(kMillion);
LONG_BENCHMARK(SortedSearch)->Arg(kTenMillion);
LONG_BENCHMARK(ServerSortedSearch);
LONG_BENCHMARK(MariaDbSortedSearch);
SLOW_BENCHMARK(CommandInLargeDrawing<DrawCircle>);
SLOW_BENCHMARK(CommandInLargeDrawing<SelectOne>);

} // namespace
