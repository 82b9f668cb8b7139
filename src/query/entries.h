// The ways into the query editor and link select. Each runs one modal dialog on the current drawing, reports
// its own failures, and may be given a null parent.
#pragma once

#include <memory>

class CQelObj;
class CQelPath;
class CQelQuery;
class CWnd;
class YkApDocument;

// Asks for a name and opens the editor on a new query of that table. True when a query ran.
bool StartQueryNew(CWnd* pParent, const CQelPath& table);

// Opens the editor on the drawing's stored query of that name. True when there is one, also when the user
// cancels. pEdited, when given, receives a copy of the stored query as the editor left it.
bool StartQueryEdit(CWnd* pParent, const CQelPath& storedQuery, std::unique_ptr<CQelQuery>* pEdited = nullptr);

enum class LinkSelectMode {
    Fresh = 0,
    Resume = 2, // goes on from the selection that the data view shows
};

// pInitial is the link template (or the group of them) to start on; it and pDocument may be null.
// True when link select ended with OK.
bool StartLinkSelect(CWnd* pParent, const CQelObj* pInitial = nullptr, YkApDocument* pDocument = nullptr,
                     LinkSelectMode mode = LinkSelectMode::Fresh);

// Opens the editor on the query that the data view last ran. False when there is none.
bool StartRequery(CWnd* pParent);
