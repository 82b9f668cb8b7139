// How questions and failures reach the user.
#pragma once

#include "platform/base/format.h"
#include "platform/ui/dialogs/message_box.h"

class CQorSQLObject;

// As a caption id: the product's name.
inline constexpr int kDefaultCaption = 0;

int JexDlgMessageBoxList(CWnd* parent, int messageId, int captionId, unsigned style,
                         std::initializer_list<FormatArgument> arguments);

// Shows the string `messageId`, filled as a format, and answers the button that was pressed. With a null parent the box
// stands over the dialog in front, or else over the host's frame.
template <class... Arguments>
int JexDlgMessageBox(CWnd* parent, int messageId, int captionId = kDefaultCaption, unsigned style = MB_OK,
                     const Arguments&... arguments)
{
    return JexDlgMessageBoxList(parent, messageId, captionId, style, {FormatArgument(arguments)...});
}

// The name under which the manager palette and the context menu know the same box.
template <class... Arguments>
int DbNxsMessageBox(CWnd* parent, int messageId, const Arguments&... rest)
{
    return JexDlgMessageBox(parent, messageId, rest...);
}

// Shows every diagnostics condition of a statement or cursor. `statementNumber` counts from 1 in a batch; 0 is no
// batch.
void JexShowSqlDiagnostics(CWnd* parent, const CQorSQLObject& object, int statementNumber = 0);
