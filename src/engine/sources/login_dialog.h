#pragma once

#include "platform/base/text.h"

// Asks for the login to a data source, proposing `user`. `refusedBefore` says that the last answer was wrong.
// False when the user cancels.
bool QelAskForLogin(CStringView dataSource, bool refusedBefore, CString& user, CString& password);
