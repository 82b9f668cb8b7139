/*
 * Hosts the manager frame in a palette set and keeps the dbNexus state and menu in step with its
 * visibility. Palette commands arrive through the mapped handlers, which ask for a query or link
 * template before acting on it. Closing the floating frame is caught by a hook.
 */
#include "manager/manager_palette.h"

#include "dataview/query_executor.h"
#include "engine/engine.h"
#include "host/api/application.h"
#include "host/api/variables.h"
#include "links/entries.h"
#include "manager/entries.h"
#include "manager/nodes/data_source_sections.h"
#include "manager/nodes/manager_section.h"
#include "manager/work_session.h"
#include "platform/base/resources.h"
#include "query/entries.h"
#include "res/strings/common.h"
#include "res/strings/manager.h"
#include "shell/globals.h"

namespace {

constexpr CStringView kToolId = u"b6bcb9f4-84b2-11d2-a127-0060b0ce2da0";
constexpr CStringView kPaletteName = u"dbNexus Manager";
constexpr CStringView kHelpTopic = u"connectivity_manager";
constexpr CRect kDefaultRect{100, 130, 307, 413};

} // namespace

DbNxsManagerPaletteSet::DbNxsManagerPaletteSet()
{
    MapCommand(static_cast<int>(PaletteCommand::LinkSelect), [this] { StartLinkSelect(this); });
    MapCommand(static_cast<int>(PaletteCommand::ViewQueryData), [this] { OnViewQueryData(); });
    MapCommand(static_cast<int>(PaletteCommand::Synchronize), [this] { OnSynchronize(); });
}

DbNxsManagerPaletteSet::~DbNxsManagerPaletteSet()
{
    // Reported here as well, so that the state does not depend on a hide having come first.
    dbNexusActiveState(false);
}

void DbNxsManagerPaletteSet::CreatePaletteSet()
{
    if (!Create(LoadString(IDS_PALETTE_TITLE), *ykedGetKrvnFrame()))
        return;
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    SetToolID(kToolId);
    RestoreControlBar(CBRS_ALIGN_LEFT, kDefaultRect);
    FocusHost();
}

bool DbNxsManagerPaletteSet::OnCreate()
{
    return AddPalette(m_palette, kPaletteName);
}

bool CDBNMWindowHook::OnClose()
{
    // Outside a session, or with the manager not showing, there is nothing to hide, but the close
    // still counts as handled.
    if (dbnManagerSession && IsManagerShowing())
        CloseDbNxsManager();
    return true;
}

void DbNxsManagerPaletteSet::OnFloatingChanged()
{
    // A docked palette set has no floating frame, so the hook waits until it floats.
    if (IsFloating())
        m_hook.HookWindow(this);
}

void DbNxsManagerPaletteSet::OnShowWindow(bool shown)
{
    dbNexusActiveState(shown);
    if (shown)
        InsertPopups({CQelKrvnMenu::kMainPopup});
    else
        dbnKrvnMenu.RemoveConnectMenu();
}

bool DbNxsManagerPaletteSet::OnHelp()
{
    ykedHelp(kHelpTopic);
    return true;
}

void DbNxsManagerPaletteSet::RefreshDataSourceNode(const CQelPath& path)
{
    // The two steps cover opposite cases. This call collapses and relists a source that is not
    // connected and leaves a connected one alone, which the next step then relists.
    Tree().RefreshDataSource(path);
    if (CEnvSection* node = Tree().Root().FindDataSourceNode(path); node && node->IsConnected())
        node->Populate(false);
}

void DbNxsManagerPaletteSet::OnViewQueryData()
{
    const auto query = CQelDwgQueries().FindQuery(SelectDrawingQueryForTree());
    // The connection is tried only for a query that was found, and the data view opens only once
    // it stands.
    if (query && ConnectOrReport(*query))
        ShowInDataView(*query, !openReadOnlyDbTables());
}

void DbNxsManagerPaletteSet::OnSynchronize()
{
    if (const auto linkTemplate = SelectLinkTemplate(IDS_PICK_TEMPLATE_TO_SYNCHRONIZE, PickerAction::Continue))
        JexDlgSynchronizeLinks(ykedGetKrvnFrame(), *linkTemplate);
}
