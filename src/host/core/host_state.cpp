#include "host/core/host_state.h"

#include "host/api/application.h"

namespace {

HostState* runningHost = nullptr;

} // namespace

HostState::HostState(std::filesystem::path hostFolder) : folder(std::move(hostFolder))
{
    runningHost = this;
    registry.put(kYkDynamicLinkerEntry, linker);
    registry.put(kYkCommandStackEntry, commands);
    registry.put(kYkServicesEntry, services);
    registry.put(kYkEditorEntry, editor);
}

HostState::~HostState()
{
    runningHost = nullptr;
}

bool IsHostRunning()
{
    return runningHost != nullptr && runningHost->screen != nullptr;
}

HostState& TheHost()
{
    return *runningHost;
}

Screen& TheScreen()
{
    return *runningHost->screen;
}

const std::filesystem::path& HostFolder()
{
    return runningHost->folder;
}

void RunAsCommand(CStringView name, const std::function<void()>& body)
{
    {
        const YkEditor::BusyScope busy;
        const YkDbUndoGroup step(ykdbHostApplicationServices()->workingDatabase());
        ykedEditor()->notify(&YkEditorReactor::commandWillStart, name);
        body();
    }
    TheHost().console.EndLine();
    TheScreen().RefreshFrame();
}
