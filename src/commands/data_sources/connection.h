// Connecting and disconnecting data sources for commands. Nothing here shows a message of its own.
#pragma once

#include "platform/base/text.h"

class CQelPath;

// The bodies of dbnConnect and dbnDisconnect: the chooser or, as CMDDIA says, the command-line form.
// Disconnecting first commits and closes a data view on that source, and fails when the view refuses.
bool ConnectDataSource();
bool DisconnectDataSource();

// Both ask for the data source and report through USERI5. `name` is empty when they found none to work on.
bool ConnectDataSourceCmdLine(CString& name);
bool DisconnectDataSourceCmdLine(CString& name);

// True when the path's data source is connected afterwards.
bool EnsureSessionConnected(const CQelPath& path);
// The same for a command-line form, which prints the database's reason as one line when it fails.
bool ConnectForCommandLine(const CQelPath& path);
// The same for what a picker answered: false for null.
bool ConnectSessionOfPath(const CQelPath* path);

// Asks for data source, catalog, schema and table, connects, and fills those levels. Reports through USERI5.
bool PromptTablePath(CQelPath& path);
