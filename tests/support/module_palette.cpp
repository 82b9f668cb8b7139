/*
 * Sets up the data source "park", a SQLite database with two trees and an empty table of lamps,
 * and writes a data link for it that the module can find. Palette and Tree give access to the
 * palette's window, and the Add functions and Link put templates, queries and linked circles into
 * the drawing through the module's own functions. A link template or label template has to be
 * added before Link names it.
 */
#include "support/module_palette.h"

#include "host/api/variables.h"
#include "manager/manager_palette.h"
#include "shell/globals.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

CQelPath TreesRecord(CStringView name)
{
    return CQelPath(u"park", {}, {}, u"trees", name);
}

} // namespace

PaletteFixture::PaletteFixture()
    : park("create table trees (id integer primary key, species text);"
           "insert into trees values (1, 'oak'), (2, 'elm');"
           "create table lamps (id integer primary key)")
{
    park.WriteDataLink(getDbWorkSpaceFilesLocation(), u"park");
}

UiWindow PaletteFixture::Palette()
{
    if (!dbnManagerPaletteSet)
        Run(u"dbNexus");
    return UiWindow(*dbnManagerPaletteSet);
}

UiTree PaletteFixture::Tree()
{
    return {Palette(), DbNxsManagerFrame::kTreeId};
}

void PaletteFixture::Choose(CStringView path, int command)
{
    // Must come before the click, as the menu is answered while RightClick is still at work.
    ui.ExpectPopup(command);
    Tree().RightClick(path);
}

void PaletteFixture::AddLinkTemplate(CStringView name, CStringView keyColumn)
{
    const CQelColDsc key(DBCOLUMNINFO{.name = CString(keyColumn), .iOrdinal = 1, .wType = DBTYPE_I8});
    // The template's name is passed on its own here, while labels and queries carry theirs in the
    // path.
    ASSERT_TRUE(qelUpiLpnCreate(name, TreesRecord({}), {key}));
}

void PaletteFixture::AddLabelTemplate(CStringView name)
{
    ASSERT_TRUE(qelUpiLabelCreate(CQelLLabelDef(TreesRecord(name), std::vector<CString>{u"species"})));
}

void PaletteFixture::AddQuery(CStringView name, CStringView sql)
{
    CQelQuery query;
    query.copyFrom(TreesRecord(name));
    query.SetSQLCommand(sql);
    ASSERT_TRUE(CQelDwgQueries().AddQuery(query));
}

void PaletteFixture::Link(CStringView linkTemplate, int treeId, CStringView labelTemplate)
{
    const YkDbObjectIdArray circle = AddCircles(1);
    CQelLLink link;
    link.init(EQelLinkType::Object);
    link.setDbId(circle.front());
    // A 64-bit integer, like the DBTYPE_I8 key column that AddLinkTemplate declares.
    link.setKey(CQelLKey(qelUpiLpnDsc(linkTemplate), {std::int64_t{treeId}}));
    ASSERT_TRUE(link.make());
    if (!labelTemplate.empty()) {
        ASSERT_TRUE(qelUpiLabelLinks(circle, *qelUpiLabelDsc(labelTemplate)));
    }
}

std::string PaletteFixture::GuideHeading()
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (const auto* guide = qobject_cast<const QTextBrowser*>(window); guide && guide->isVisible()) {
            // Taken at a point of the visible area, so the result follows the scrolling.
            const QTextBlock top = guide->cursorForPosition({30, 12}).block();
            return (top.text().isEmpty() ? top.next() : top).text().toStdString();
        }
    }
    return {};
}
