// The engine with 100,000 links: against its own time for 10,000, and against plain SQLite's lookup of the same keys.
#include "engine/engine.h"

#include "host/api/documents.h"
#include "host/api/dynamic_linker.h"
#include "host/api/variables.h"
#include "host/drawing/drawing_file.h"
#include "host/korvane.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "platform/provider/data_link.h"
#include "platform/ui/application.h"
#include "support/base_files.h"
#include "support/measure.h"
#include "support/plain_sqlite.h"

#include <malloc.h>

namespace {

// Links the circles of a drawing to rows of a table and times one engine operation on them. Each
// Job gets a new Plan, prepares it untimed and answers the seconds of its own step. Compare takes
// turns between the yardstick and the job on 100,000 objects, and divides the best time of one
// into the best of the other. The yardstick is the same job on 10,000 objects, or SQLite looking
// up 100,000 keys. A Plan uses the folder and host of its Workbench, which must outlive it.
constexpr int kMany = 100'000;
constexpr int kFew = 10'000;
// Ten times the objects should take about 10 times as long if the work grows linearly, and about
// 100 times if it grows with the square. 15 leaves room for noise and still tells them apart.
constexpr double kLinear = 15;
constexpr double kToPlainLookups = 5;

const CQelPath kParts(u"parts", {}, {}, u"parts", u"Parts");
const CQelStringPack kFields({u"name", u"price"});

// The host with the engine, and a copy of the million rows as the data source "parts".
class Workbench {
public:
    Workbench()
    {
        // The profile folder is set before the host is made, and the module is added before it is
        // loaded by name.
        SetProfileFolder(folder / "profile");
        m_host.emplace(DBNEXUS_BIN_DIR);
        ykrxDynamicLinker()->addBuiltInModule(kQelModuleName, QelEntryPoint);
        ykrxDynamicLinker()->loadModule(kQelModuleName);
        // A copy, because ExportingTable makes new tables in this data source and the million-row
        // file is shared with other benchmarks.
        copy_file(MillionRowDatabase(), database);
        folder.Write(*QelDataLinkPath(u"parts"), "[oledb]\nProvider=SQLite;Data Source=" + database.string());
    }

    TempFolder folder;
    std::filesystem::path database = folder / "parts.db";

private:
    int m_argc = 1;
    std::string m_program = "engine_bench";
    // The second element stays null, so the array ends as the argv of main does.
    std::array<char*, 2> m_argv{m_program.data()};
    // Declared after the arguments it is given, and before the host, which is therefore destroyed
    // first.
    CWinApp m_application{m_argc, m_argv.data()};
    std::optional<Korvane> m_host;
};

// The current drawing for its lifetime, with one circle for each of the first rows.
class Plan {
public:
    Plan(const Workbench& workbench, int size) : bench(workbench), m_document(ykDocManagerPtr()->newDocument())
    {
        for (int i = 0; i < size; ++i)
            objects.push_back(drawing().add({YkDbCircle{{10.0 * i, 0}, 1}}));
        // The first column, id, becomes the key of the link template.
        Require(table.init(kParts) && qelUpiLpnCreate(u"Parts", kParts, {table.getColList().value().front()}) &&
                    qelUpiLabelCreate({kParts, kFields}),
                "no templates");
    }
    ~Plan()
    {
        ykDocManagerPtr()->closeDocument(m_document);
        malloc_trim(0); // or the next plan would be timed in the scattered remains of this one
    }
    // The destructor closes the document, so a copy would close it a second time.
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    YkDbDatabase& drawing() const { return *m_document.database(); }

    // Calls use(object, the key of its row).
    template <class Use>
    void forEachKey(Use use) const
    {
        // One key is refilled for every object, so use must not hold on to the reference. The
        // object's number serves as the id of its row and has to exist in the table.
        CQelLKey key(*qelUpiLpnDsc(u"Parts"));
        for (const YkDbObjectId object : objects) {
            key.setValues({std::int64_t{object.number()}});
            use(object, key);
        }
    }

    void link() const
    {
        // One transaction spans all the links, and its commit is part of the time of Linking.
        QelTransaction transaction;
        forEachKey([](YkDbObjectId object, const CQelLKey& key) {
            CQelLLink link;
            link.setDbId(object);
            link.setKey(key);
            Require(link.make(), "not linked");
        });
        transaction.Commit();
    }

    void label() const
    {
        // Labels are put on linked objects, so a job calls either label or link, not both.
        link();
        Require(qelUpiLabelLinks(objects, *qelUpiLabelDsc(u"Parts")), "not labelled");
    }

    static CQelLLinkSel links() { return qelUpiLSelFilterByLinkTemplate(u"Parts").value(); }

    const Workbench& bench;
    YkDbObjectIdArray objects;
    CQelCTable table;

private:
    YkApDocument& m_document;
};

// Prepares a new plan, and answers the seconds that the work on it took.
using Job = double (*)(const Plan&);

double Linking(const Plan& plan)
{
    return SecondsOf([&] { plan.link(); });
}

double FindingRows(const Plan& plan)
{
    plan.link();
    return SecondsOf([&] {
        CQelLLinkSel links;
        links.initByIdArray(plan.objects);
        Require(links.filter(kParts) == std::ssize(plan.objects), "links are missing");
        // One row is reused for all the keys. Its columns come from the first key, which suits the
        // rest because all were made from one template.
        CQelDbRow row(links.getPosKey(0).value().getCols());
        for (int i = 0; i < links.length(); ++i)
            Require(CQelCSys::fromLKey(row, links.getPosKey(i).value()), "no key");
    });
}

double FindingObjects(const Plan& plan)
{
    plan.link();
    return SecondsOf([&] {
        CQelDEntSel found;
        plan.forEachKey([&](YkDbObjectId /*object*/, const CQelLKey& key) { found.add(key.getEntSel()); });
        // The objects found from the keys must be those that were linked, so a missed lookup fails
        // the run.
        Require(found.getIdArray() == plan.objects, "objects are missing");
    });
}

// With a new text, so that every label changes.
double Reloading(const Plan& plan)
{
    plan.label();
    // Changing the template is not timed, only the reload that follows.
    qelUpiLabelUpdate(u"Parts", {.text = u"#(price): #(name)"}, kFields);
    QelReloadCount count;
    return SecondsOf([&] { Require(qelUpiLabelReload(u"Parts", nullptr, count), "not reloaded"); });
}

double Saving(const Plan& plan)
{
    plan.label();
    return SecondsOf([&] {
        // ReplaceFile answers an error, hence the negation. Serializing and writing are both
        // timed.
        Require(!ReplaceFile(plan.bench.folder / "plan.kvd", DrawingFile::serialize(plan.drawing())), "not saved");
    });
}

double Opening(const Plan& plan)
{
    // Called for the file it leaves behind; its seconds are dropped.
    Saving(plan);
    // Declared outside the timed work, so that destroying the drawing is not counted.
    std::unique_ptr<YkDbDatabase> opened;
    return SecondsOf([&] { opened = DrawingFile::parse(ReadWholeFile(plan.bench.folder / "plan.kvd").value()); });
}

double Synchronising(const Plan& plan)
{
    plan.link();
    CQelCSynch result;
    // Nothing has changed since the links were made, so any difference reported is an error.
    return SecondsOf([&] { Require(plan.table.synch(result) && result.getQty() == 0, "out of step"); });
}

double ExportingText(const Plan& plan)
{
    plan.link();
    const CString file = FromPath(plan.bench.folder / "links.txt");
    return SecondsOf(
        [&] { Require(plan.table.exportLinks(Plan::links(), file, kQelCommaSeparated, kFields, kParts), "no file"); });
}

double ExportingTable(const Plan& plan)
{
    plan.link();
    CQelCTable target;
    // The number of objects is part of the name, so the plans of 10,000 and 100,000 export to
    // different tables.
    target.init(kParts.withName(kQelTableName, u"exported " + ToText(std::ssize(plan.objects))));
    return SecondsOf([&] { Require(plan.table.exportLinks(Plan::links(), target, kFields, kParts), "no table"); });
}

// Reports the ratio of the best times, as MeasureRatio does, for work that times itself.
void Compare(benchmark::State& state, double atMost, Job job, const std::function<double(const Workbench&)>& yardstick)
{
    const Workbench bench;
    double best = std::numeric_limits<double>::max();
    double bestYardstick = best;
    while (state.KeepRunning()) {
        bestYardstick = std::min(bestYardstick, yardstick(bench));
        // The Plan is a temporary that lasts until the job has returned, so its document is
        // closed, outside the measured seconds, before the next one is opened.
        const double seconds = job(Plan(bench, kMany));
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["yardstick_ms"] = 1000 * bestYardstick;
    ReportFigure(state, "ratio", best / bestYardstick, atMost);
}

template <Job job>
void ToATenth(benchmark::State& state)
{
    Compare(state, kLinear, job, [](const Workbench& bench) { return job(Plan(bench, kFew)); });
}

template <Job job>
void ToPlainSqlite(benchmark::State& state)
{
    // Synchronising is compared with reading the key alone, the exports with reading the two
    // exported fields as well.
    const char* query =
        job == Synchronising ? "select id from parts where id = ?" : "select id, name, price from parts where id = ?";
    // With lookups that take 100 ms, the job may take 500 ms.
    Compare(state, kToPlainLookups, job, [query](const Workbench& bench) {
        return SecondsOf([&] { PlainSqlite(bench.database).LookUpKeys(query, kMany); });
    });
}

} // namespace

SLOW_BENCHMARK(ToATenth<Linking>);
SLOW_BENCHMARK(ToATenth<FindingRows>);
SLOW_BENCHMARK(ToATenth<FindingObjects>);
SLOW_BENCHMARK(ToATenth<Reloading>);
SLOW_BENCHMARK(ToATenth<Saving>);
SLOW_BENCHMARK(ToATenth<Opening>);
SLOW_BENCHMARK(ToATenth<Synchronising>);
SLOW_BENCHMARK(ToATenth<ExportingText>);
SLOW_BENCHMARK(ToATenth<ExportingTable>);
SLOW_BENCHMARK(ToPlainSqlite<Synchronising>);
SLOW_BENCHMARK(ToPlainSqlite<ExportingText>);
SLOW_BENCHMARK(ToPlainSqlite<ExportingTable>);
