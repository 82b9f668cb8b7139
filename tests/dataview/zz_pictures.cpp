/*
 * Drives a data view through a typical session and saves a PNG of each stage under /tmp for a
 * person to look at. It compares none of the pictures, so a change in looks does not fail the
 * test. The stages share one open table and build on each other, so the frozen column, the edit
 * and the marks made first appear in the main picture.
 */
#include "dataview/command_ids.h"
#include "dataview/frame/progress_dialog.h"
#include "host/api/application.h"
#include "res/dialogs/column_sort.h"
#include "res/dialogs/find_replace.h"
#include "res/dialogs/progress.h"
#include "support/module_data_view.h"
class Pictures : public DataViewFixture {
protected:
    // The recursive query counts from 1 to 200, so height runs from 1.25 to 250.
    Pictures()
        : DataViewFixture(
              R"(create table trees (id integer primary key, species varchar(30), height decimal(5,2), planted date, seen timestamp, photo blob, note text, more text, extra text);
insert into trees with recursive n(i) as (select 1 union all select i + 1 from n where i < 200) select i, 'Quercus robur ' || i, i * 1.25, '2001-04-12', '2020-01-02 10:11:12', x'00', 'a rather long note that does not fit its cell', 'm', 'e' from n)")
    {
    }
};
TEST_F(Pictures, All)
{
    Open(TablePath(u"trees"));
    User().ClickAt(UiGrid::ColumnHeader(0));
    ChooseFromMenu(UiGrid::ColumnHeader(0), ID_FREEZE_COLUMNS);
    User().TypeInto(0, 1, u"Elm");
    User().Press(Key::Return);
    Grid().MarkRecord(2);
    Grid().MarkRecord(3);
    Grid().SelectRange(3, 4, true);
    UiWindow(*ykedGetKrvnFrame()).SavePicture("/tmp/g_main.png");
    User().TypeInto(1, 6, u"typing");
    Bar().SavePicture("/tmp/g_edit.png");
    User().Press(Key::Escape);
    // The handler has to be in place before the menu command that opens the dialog.
    ui.ExpectDialog(IDD_COLUMN_SORT, [](UiWindow& d) {
        d.SavePicture("/tmp/g_sort.png");
        d.Click(IDCANCEL);
    });
    ChooseFromMenu(UiGrid::ColumnHeader(0), ID_ROWS_SORT);
    // Find needs no handler: it returns with its dialog open, which is looked up after pumping.
    DataView().Find();
    ui.Pump();
    ui.FindDialog(IDD_FIND_REPLACE).SavePicture("/tmp/g_find.png");
    DataView().Replace();
    ui.Pump();
    ui.FindDialog(IDD_FIND_REPLACE).SavePicture("/tmp/g_replace.png");
    ui.FindDialog(IDD_FIND_REPLACE).Close();
    ui.ExpectOtherDialog([](UiWindow& d) {
        d.SavePicture("/tmp/g_font.png");
        d.Click(IDCANCEL);
    });
    DataView().Format();
    // A PDF from an earlier run must not pass for this one; removing a file that does not exist
    // does no harm.
    std::filesystem::remove("/tmp/g.pdf");
    ui.ExpectOtherDialog([](UiWindow& d) {
        d.SavePicture("/tmp/g_print.png");
        PrintToPdf(d, "/tmp/g.pdf");
    });
    DataView().Print();
    DataView().PrintView();
    ui.Pump();
    Bar().SavePicture("/tmp/g_preview.png");
    DataView().PrintView();
    CProgressDlg p;
    // With no delay the dialog need not wait before it shows.
    p.m_delay = {};
    p.Create();
    p.NeedMessages();
    p.SetPercentDone(40);
    p.DoMessages();
    ui.FindDialog(IDD_PROGRESS).SavePicture("/tmp/g_progress.png");
}
