// How long the manager palette takes to list a large data source, and to show a drawing with many stored records.
#include "manager/entries.h"
#include "platform/base/resources.h"
#include "support/measure.h"
#include "support/module_palette.h"

#include <filesystem>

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

enum class Stored { Queries, LinkTemplates, LabelTemplates };

// A drawing in a file, with the palette not yet shown: the sample park, or one with that many records of one kind on
// the table "trees".
class StoredRecords : public PaletteFixture {
public:
    StoredRecords() : m_file(folder / "park.kvd"), m_nodes(kSampleNodes)
    {
        std::filesystem::copy_file(DBNEXUS_SOURCE_DIR "/samples/park.kvd", m_file);
    }

    StoredRecords(Stored kind, int count) : m_file(folder / "stored.kvd"), m_nodes(static_cast<size_t>(count))
    {
        const CQelColDsc key(DBCOLUMNINFO{.name = u"id", .iOrdinal = 1, .wType = DBTYPE_I8});
        const CQelPath trees(u"park", {}, {}, u"trees");
        for (int i = 0; i < count; ++i) {
            const CString name = u"Stored" + ToText(i);
            const CQelPath record = trees.withName(kQelRecordName, name);
            CQelQuery query;
            query.copyFrom(record);
            query.SetSQLCommand(u"select * from trees where id > " + ToText(i));
            const bool added = kind == Stored::Queries ? CQelDwgQueries().AddQuery(query)
                               : kind == Stored::LinkTemplates
                                   ? qelUpiLpnCreate(name, trees, {key})
                                   : qelUpiLabelCreate(CQelLLabelDef(record, std::vector<CString>{u"species"}));
            Require(added, "a record was refused");
        }
        Run(u"save " + FromPath(m_file));
        Run(u"close");
    }

    // From opening the file to the palette with the drawing's records in it.
    double SecondsToShow()
    {
        const double seconds = SecondsOf([&] {
            Run(u"open " + FromPath(m_file));
            Run(u"dbNexus");
            ui.Pump();
        });
        Require(Tree().Children(FromPath(m_file.filename())).size() == m_nodes, "the palette lacks records");
        return seconds;
    }

private:
    void TestBody() override {}

    // Its link templates, label templates and query.
    static constexpr size_t kSampleNodes = 6;

    std::filesystem::path m_file;
    size_t m_nodes;
};

// The arguments are the number of records and the most seconds that they may add to the sample's time.
template <Stored kind>
void ShowStoredRecords(benchmark::State& state)
{
    const auto resources = ResourceLibrary::Open(DBNEXUS_BIN_DIR "/qelloc.dll");
    const int count = static_cast<int>(state.range());
    double sample = std::numeric_limits<double>::max();
    double stored = sample;
    while (state.KeepRunning()) {
        sample = std::min(sample, StoredRecords().SecondsToShow());
        const double seconds = StoredRecords(kind, count).SecondsToShow();
        stored = std::min(stored, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["sample_s"] = sample;
    ReportFigure(state, "seconds_more", stored - sample, static_cast<double>(state.range(1)));
}
SLOW_BENCHMARK(ShowStoredRecords<Stored::Queries>)->Args({2000, 1})->Args({60000, 10});
SLOW_BENCHMARK(ShowStoredRecords<Stored::LinkTemplates>)->Args({2000, 1})->Args({60000, 10});
SLOW_BENCHMARK(ShowStoredRecords<Stored::LabelTemplates>)->Args({2000, 1})->Args({60000, 10});

} // namespace
