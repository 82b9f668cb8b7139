// Everything that the functions of host/api work on. For the host's own code only.
#pragma once

#include "host/api/command_stack.h"
#include "host/api/context_menu.h"
#include "host/api/documents.h"
#include "host/api/dynamic_linker.h"
#include "host/api/editor.h"
#include "host/api/long_transactions.h"
#include "host/api/menus.h"
#include "host/core/console.h"
#include "host/core/variable_table.h"

// At most one exists at a time.
struct HostState {
    explicit HostState(std::filesystem::path hostFolder);
    ~HostState();
    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;

    struct ExtendedTab {
        CString module;
        CString dialogName;
    };

    std::filesystem::path folder;
    Screen* screen = nullptr; // not owned
    bool quitRequested = false;
    Console console;
    VariableTable variables;

    std::shared_ptr<YkRxDynamicLinker> linker = std::make_shared<YkRxDynamicLinker>();
    std::shared_ptr<YkEdCommandStack> commands = std::make_shared<YkEdCommandStack>();
    std::shared_ptr<YkRxDictionary> services = std::make_shared<YkRxDictionary>();
    std::shared_ptr<YkEditor> editor = std::make_shared<YkEditor>();
    YkRxDictionary registry;

    YkApDocManager documents;
    YkApLongTransactionManager longTransactions;

    YkMenuBar menuBar;
    YkMenuGroups menuGroups;
    std::vector<YkEdUIContext*> contextMenus;
    std::vector<ExtendedTab> extendedTabs;
};

bool IsHostRunning();
// These must be called only while it is.
HostState& TheHost();
Screen& TheScreen();

// Where the modules, the menu files and the guide lie.
const std::filesystem::path& HostFolder();

// Runs something the way a command is run: announced to the editor's reactors, with the host busy, as one undo step.
void RunAsCommand(CStringView name, const std::function<void()>& body);
