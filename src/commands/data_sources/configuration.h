// Making and changing the data-link files of data sources. For the dialog forms see commands/entries.h.
// A password is never written to a file: the engine keeps it in memory.
#pragma once

// Whether the latest ConfigureNewDataSource wrote a file that did not exist before.
extern bool g_bDataSourceFileCreated;

// Asks for a name and a connection string. Refuses a data source that is connected. Reports through USERI5.
bool ConfigureDataSourceCmdLine();
