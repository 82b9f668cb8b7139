#include "module/module.h"

#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "engine/system.h"
#include "host/api/application.h"
#include "host/api/command_line.h"
#include "host/api/command_stack.h"
#include "host/api/dynamic_linker.h"
#include "labeleditor/label_editor.h"
#include "manager/entries.h"
#include "module/command_table.h"
#include "module/context_menu.h"
#include "shell/globals.h"
#include "shell/resource_scope.h"

#include <utility>

void* dbnAppId = nullptr;
std::unique_ptr<CJexDataViewManager> dbnDataViewManager;
bool dbnDataViewManagerMade = false;

namespace {

constexpr CStringView kServiceName = u"JexDlg";
constexpr CStringView kLabelEditorTab = u"QelLabelEditor";

// Each is null when the host's registry lacks the entry, or holds something else under its name.
YkRxDynamicLinker* Linker()
{
    return ykrxSysRegistry()->at<YkRxDynamicLinker>(kYkDynamicLinkerEntry);
}

YkEdCommandStack* CommandStack()
{
    return ykrxSysRegistry()->at<YkEdCommandStack>(kYkCommandStackEntry);
}

YkRxDictionary* Services()
{
    return ykrxSysRegistry()->at<YkRxDictionary>(kYkServicesEntry);
}

bool BindEngine()
{
    if (!Linker() || !Linker()->loadModule(kQelModuleName)) {
        ykutPrintf(u"Unable to load qel.kvx. JexDlg will now unload\n");
        return false;
    }
    if (!ykrxSysRegistry()->at<CQelRxObj>(kQelRegistryEntry)) {
        ykutPrintf(u"Unable to get interface to QEL. JexDlg will now unload\n");
        return false;
    }
    return true;
}

int Start(void* appId)
{
    YkRxDynamicLinker* linker = appId ? Linker() : nullptr;
    if (linker)
        linker->unlockApplication(appId);
    dbnAppId = appId;
    const int result = InitJexDlgModule();
    if (linker)
        linker->registerAppMDIAware(appId);
    return result;
}

void DeleteDataViewManager()
{
    // Closing commits, and unlike a bare commit is not refused during the print preview.
    if (CJexDataView* dataView = CJexDataViewManager::GetDataView())
        dataView->CloseDataView();
    dbnDataViewManager.reset();
    dbnDataViewManagerMade = false;
}

} // namespace

void MakeDataViewManagerOnce()
{
    if (!std::exchange(dbnDataViewManagerMade, true))
        dbnDataViewManager = std::make_unique<CJexDataViewManager>();
}

int InitJexDlgModule()
{
    CTemporaryResourceOverride::m_hKrvnResource = ResourceLibrary::Current();
    if (!ykrxServiceIsRegistered(kServiceName))
        ykrxRegisterService(kServiceName);
    if (!BindEngine())
        return kYkRetError;
    MakeDataViewManagerOnce();

    const CTemporaryResourceOverride resources;
    if (YkEdCommandStack* stack = CommandStack())
        RegisterCommands(*stack);
    InitLabelTemplate();
    ykedRegisterExtendedTab(kModuleFileName, kLabelEditorTab);
    dbnContextMenu.BuildMenus();
    if (!ykedAddObjectContextMenu(&dbnContextMenu))
        ykutPrintf(u"\nError registering context menu\n");
    return kYkRetOk;
}

void UnloadJexDlgModule()
{
    const CTemporaryResourceOverride resources;
    if (!ykedRemoveObjectContextMenu(&dbnContextMenu))
        ykutPrintf(u"\nError unregistering context menu\n");
    dbnKrvnMenu.UnloadMenuGroup();
    if (YkEdCommandStack* stack = CommandStack())
        RemoveCommands(*stack);
    DeleteDataViewManager();
    DeleteDbNxsManager();
    if (YkRxDictionary* services = Services())
        services->remove(kServiceName);
    UnloadLabelTemplate();
    if (YkRxDynamicLinker* linker = Linker())
        linker->unloadModule(kQelModuleName);
}

int ykrxEntryPoint(int message, void* packet)
{
    if (message == kYkInitApp)
        return Start(packet);
    if (message == kYkUnloadApp)
        UnloadJexDlgModule();
    else if (message == kYkInitTabDialog)
        AddLabelEditorTabs(static_cast<CZpUiTabExtensionManager*>(packet));
    return kYkRetOk;
}

int ykrxGetApiVersion()
{
    return kYkApiVersion;
}
