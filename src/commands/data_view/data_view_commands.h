// The commands that work on the data view. Until there is one they do nothing, and write no script result. During a
// reference edit they refuse.
#pragma once

void CmdDvViewLObjects();
void CmdDvViewLRecords();
void CmdDvLink();
void CmdDvAutoViewObjects();
void CmdDvAutoViewRecords();
void CmdDvClearMarks();
void CmdDvLinkToObject();
void CmdDvLinkPlace();
void CmdDvPlace();
void CmdDvPrintPreview();
void CmdDvPrint();
void CmdDvFind();
void CmdDvReplace();
void CmdDvFormat();
void CmdDvSort();
void CmdDvSelectRows();
void CmdDvSelectLT();
void CmdDvSelectLLT();
void CmdDvSelectColumn();
