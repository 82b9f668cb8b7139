// How long the manager palette takes to list a large data source.
#include "manager/entries.h"
#include "platform/base/resources.h"
#include "support/measure.h"
#include "support/module_palette.h"

namespace {

constexpr size_t kTables = 5000;

class LargeSource : public PaletteFixture {
public:
    LargeSource()
    {
        std::string sql = "begin; drop table trees; drop table lamps;";
        for (size_t i = 0; i < kTables; ++i)
            sql += "create table t" + std::to_string(i) + " (id integer primary key, name text);";
        park.Run(sql + "commit");
        Run(u"dbNexus");
    }

    // From the double click to the painted list; then the same again in place of that list.
    double SlowestListing()
    {
        const double first = SecondsOf([&] { Tree().DoubleClick(u"Data Sources/park"); });
        Tree().Click(u"Data Sources/park/t0");
        const double again = SecondsOf([&] {
            RefreshDataSources();
            ui.Pump();
        });
        Require(Tree().Children(u"Data Sources/park").size() == kTables, "all tables are listed");
        return std::max(first, again);
    }

private:
    void TestBody() override {}
};

void ListFiveThousandTables(benchmark::State& state)
{
    const auto resources = ResourceLibrary::Open(DBNEXUS_BIN_DIR "/qelloc.dll");
    double slowest = 0;
    while (state.KeepRunning()) {
        const double seconds = LargeSource().SlowestListing();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
    }
    ReportFigure(state, "seconds", slowest, 1);
}
SLOW_BENCHMARK(ListFiveThousandTables);

} // namespace
