#pragma once

#include "platform/base/text.h"

// Asks for the login to a data source, proposing `user`. `refusedBefore` says that the last answer was wrong.
// False when the user cancels.
bool QelAskForLogin(CStringView dataSource, bool refusedBefore, CString& user, CString& password);

// The same on the command line, for a script and while CMDDIA is 0: asks for the user only when none is known, and then
// for the password, which is never shown. False when cancelled.
bool QelAskForLoginOnCommandLine(CStringView dataSource, CString& user, CString& password);
