// From a data link to a session.
#pragma once

#include "platform/provider/data_link.h"
#include "platform/provider/provider.h"

#include <filesystem>
#include <memory>
#include <vector>

// The values that a data link's Provider may have.
std::vector<CString> ProviderNames();

// Connects; a relative database file is looked for in `folder`, the one that holds the data link.
// To log in with a user or password that is kept elsewhere, Set them on a copy of the link.
// A login that is refused, or lacks its password, gives DB_SEC_E_AUTH_FAILED.
// LC_NUMERIC must be "C": ODBC drivers write numbers with the locale's decimal point.
HRESULT ConnectDataLink(const DataLink& link, const std::filesystem::path& folder,
                        std::shared_ptr<IDBSession>& session);
