// The forms through which scripts work the data view. Each asks its questions, calls one of the view's doors, reports
// through USERI5, and answers the same.
#pragma once

class CJexDataView;

// USERI1 gets the number of rows selected.
bool SelectRowsCmdLine(CJexDataView& view);
bool SelectLinkTemplateCmdLine(CJexDataView& view);
bool SelectLabelTemplateCmdLine(CJexDataView& view);
bool SelectColumnCmdLine(CJexDataView& view);
bool SortCmdLine(CJexDataView& view);
