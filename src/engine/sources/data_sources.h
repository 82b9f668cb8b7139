// A data source is a data-link file in the host's workspace folder; its name is the file's, without ".UDL".
#pragma once

#include "platform/base/text.h"

#include <filesystem>

// The one test for a name that is to become a file name: not empty, no blank at either end, no control character and
// none of \ / : * ? " < > | .
bool QelIsDataSourceName(CStringView name);

// The name without a ".UDL" at its end.
CString QelStripDataLinkExtension(CStringView name);

// The file that exists under this name in any letter case, else the file to create. Nothing for a name that fails the
// test.
std::optional<std::filesystem::path> QelDataLinkPath(CStringView name);

// The data sources that the folder holds now, sorted.
std::vector<CString> QelDataSourceNames();
