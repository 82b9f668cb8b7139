#pragma once

class YkEdCommandStack;

// The module's commands, as one group. Both need a resource scope.
void RegisterCommands(YkEdCommandStack& stack);
void RemoveCommands(YkEdCommandStack& stack);
