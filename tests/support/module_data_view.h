#pragma once

#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "dataview/frame/rows_frame.h"
#include "dataview/query_executor.h"
#include "dataview/rows/rows_view.h"
#include "engine/engine.h"
#include "platform/base/files.h"
#include "platform/provider/data_link.h"
#include "support/data_source.h"
#include "support/grid_driver.h"
#include "support/module_fixture.h"

// A base of the fixture, so that the database outlives the module, which commits as it is unloaded.
struct DataViewDatabase {
    SqliteSource database;
};

// The module with a data source named "park", whose tables and queries can be opened in the data view.
class DataViewFixture : protected DataViewDatabase, public ModuleFixture {
protected:
    static constexpr CStringView kSourceName = u"park";

    explicit DataViewFixture(const std::string& setUp) : DataViewDatabase{SqliteSource(setUp)}
    {
        database.WriteDataLink(QelDataLinkPath(kSourceName)->parent_path(), kSourceName);
    }

    static CQelPath TablePath(CStringView table) { return CQelPath(kSourceName, {}, {}, table); }

    // Points the data source at another SQLite file, such as a benchmark's large table. False when the data link
    // cannot be written.
    bool UseDatabaseFile(const std::filesystem::path& file)
    {
        DataLink link = database.Link();
        link.Set(kLinkDataSource, FromPath(file));
        std::error_code error;
        return WriteDataLinkFile(QelDataLinkPath(kSourceName).value(), link, error);
    }

    // The source is a table, a template or a query.
    void Open(const CQelPath& source, bool editable = true, eQueryInfoState state = eQueryInfoState::Table)
    {
        ASSERT_NE(CQelObj::getDb().connectedSession(source), nullptr);
        CJexQueryExecutor executor;
        ASSERT_TRUE(executor.init(&source, editable, false));
        executor.Execute(state);
        ui.Pump();
    }

    void OpenQuery(CStringView sql)
    {
        CQelQuery query;
        query.copyFrom(TablePath(u"any"));
        query.SetSQLCommand(sql);
        Open(query, true, eQueryInfoState::Query);
    }

    static CJexDataView& DataView() { return *CJexDataViewManager::GetDataView(); }
    static CJexRowsFrame& Frame() { return *DataView().GetFrame(); }
    static CJexRowsGrid& Grid() { return DataView().GetView()->GetGridViewControl(); }
    // For working the grid, and the bar with its toolbar.
    static UiGrid User() { return UiGrid(Grid()); }
    static UiWindow Bar() { return UiWindow(DataView()); }

    // Right-clicks that part of the grid and chooses the command; 0 only looks at the menu.
    void ChooseFromMenu(const GridHit& part, int command)
    {
        ui.ExpectPopup(command);
        User().RightClickAt(part);
    }
};
