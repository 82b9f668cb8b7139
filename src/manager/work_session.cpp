#include "manager/work_session.h"

#include "host/api/variables.h"
#include "manager/manager_palette.h"
#include "manager/nodes/data_source_sections.h"
#include "manager/nodes/manager_section.h"
#include "shell/globals.h"
#include "shell/resource_scope.h"

std::unique_ptr<DbNxsWorkSession> dbnManagerSession;
std::unique_ptr<DbNxsManagerPaletteSet> dbnManagerPaletteSet;

void DbNxsWorkSession::ShowOrCreateManagerPaletteSet() const
{
    if (dbnManagerPaletteSet) {
        dbnManagerPaletteSet->ShowControlBar(true);
        return;
    }
    const CTemporaryResourceOverride resources;
    dbnManagerPaletteSet = std::make_unique<DbNxsManagerPaletteSet>();
    dbnManagerPaletteSet->CreatePaletteSet();
}

void DbNxsWorkSession::RefreshDataSourceNode(const CQelPath& path) const
{
    if (dbnManagerPaletteSet)
        dbnManagerPaletteSet->RefreshDataSourceNode(path);
}

void DbNxsWorkSession::RefreshDataSources() const
{
    if (dbnManagerPaletteSet && dbnManagerPaletteSet->IsWindow())
        dbnManagerPaletteSet->Tree().Root().DataSources().Populate(true);
}

bool IsManagerShowing()
{
    return ykedGetShortVar(kYkVarDbnState) != 0;
}

void InsertPopups(const std::vector<CStringView>& tags)
{
    const YkMenuGroup* group = tags.empty() ? nullptr : dbnKrvnMenu.GetMenuGroup(false);
    if (!group)
        return;
    for (const CStringView tag : tags)
        dbnKrvnMenu.InsertPopup(*group, tag);
    dbnMenuGroupLoaded = true;
}
