// The connection string of an ODBC driver, as it stands in a data link's Extended Properties:
//   Driver={PostgreSQL Unicode};Server=127.0.0.1;PWD={a;b}
#pragma once

#include "platform/base/text.h"

struct DriverSetting {
    CString key;
    CString value; // without braces
    CString text;  // key=value, as written
};

std::vector<DriverSetting> SplitDriverString(CStringView text);

// The value in braces, within which every character stands for itself.
CString Braced(CStringView value);

// Whether this is the key of the login's password, in a data link or a driver's string.
bool IsPasswordKey(CStringView key);
