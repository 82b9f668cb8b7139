// The operations on a drawing's templates, links, labels and queries.
//
// Each answers true when done and is one undo step. A null document stands for the engine's working drawing; objects
// and link selections know their own. A template is found by its name alone (level 5 of a path), without regard to
// case. A new name must pass ykdbSNValid and be free among the records of its kind.
#pragma once

#include "engine/links/link_selection.h"
#include "engine/records/query.h"

class CWnd;
class YkApDocument;

// ---- Link templates. Their data source need not be connected.

std::shared_ptr<const CQelLTable> qelUpiLpnDsc(CStringView name, YkApDocument* document = nullptr);
// Needs a data source, a table and one or more different key columns.
bool qelUpiLpnCreate(CStringView name, const CQelPath& table, const CQelLDsc& keyColumns,
                     YkApDocument* document = nullptr);
// Refuses other keys or another table while the template has links.
bool qelUpiLpnUpdate(CStringView name, const CQelPath& table, const CQelLDsc& keyColumns,
                     YkApDocument* document = nullptr);
// Points the template, and with it its links, at levels 1 to 4 of another path.
bool qelUpiUpdateDatabaseResidentLPN(CStringView name, const CQelPath& table, YkApDocument* document = nullptr);
bool qelUpiLpnRename(CStringView name, CStringView newName, YkApDocument* document = nullptr);
// Stores a copy under a name that the engine invents.
std::shared_ptr<const CQelLTable> qelUpiLpnClone(const CQelPath& linkTemplate, YkApDocument* document = nullptr);
// Refuses while the template has links.
bool qelUpiLpnErase(const CQelPath& linkTemplate, YkApDocument* document = nullptr);

// ---- Label templates

std::shared_ptr<const CQelLLabelDef> qelUpiLabelDsc(CStringView name, YkApDocument* document = nullptr);
// Stores the template under its own name.
bool qelUpiLabelCreate(const CQelLLabelDef& labelTemplate, YkApDocument* document = nullptr);
// Existing labels follow at the next reload and restore.
bool qelUpiLabelUpdate(CStringView name, const CQelLabelProps& properties, const CQelStringPack& displayColumns,
                       YkApDocument* document = nullptr);
// Points the template, and with it its labels, at levels 1 to 4 of another path.
bool qelUpiLabelUpdate(const CQelPath& labelTemplate, const CQelPath& table, YkApDocument* document = nullptr);
bool qelUpiLabelRename(const CQelPath& labelTemplate, CStringView newName, YkApDocument* document = nullptr);
std::shared_ptr<const CQelLLabelDef> qelUpiLabelClone(const CQelPath& labelTemplate, YkApDocument* document = nullptr);
// Refuses while the template has labels.
bool qelUpiLabelErase(CStringView name, YkApDocument* document = nullptr);

// ---- Links

// The drawing's links of a link template, of a label template, and all that have a label. Nothing when the template or
// the drawing does not exist.
std::optional<CQelLLinkSel> qelUpiLSelFilterByLinkTemplate(CStringView name, YkApDocument* document = nullptr);
std::optional<CQelLLinkSel> qelUpiLSelFilterByLabelTemplate(CStringView name, YkApDocument* document = nullptr);
std::optional<CQelLLinkSel> qelUpiLSelFilterByAllLabelTemplate(YkApDocument* document = nullptr);

// Both erase the links' labels too. A link that is not updatable stays, and gives false.
bool qelUpiLinksDelete(const CQelLLinkSel& links);
bool qelUpiLinkDelete(QelLinkId link, YkApDocument* document = nullptr);

// The table of the objects' first link that has a label, or else of their first link.
std::optional<CQelPath> qelUpiGetTablePath(std::span<const YkDbObjectId> objects);

// ---- Labels
//
// Labels are named by a link selection, or by objects: labelled objects, label texts and leaders alike. Links without
// a label are passed over. A label that cannot be changed (a locked layer, a row that is gone) stays as it is and gives
// false; the others are changed all the same. What needs a row's values connects the data source.

// A link selection, or objects that stand for their links.
class QelLinks : public CQelLLinkSel {
public:
    QelLinks(const CQelLLinkSel& links) : CQelLLinkSel(links) {}
    QelLinks(const YkDbObjectIdArray& objects) { initByIdArray(objects); }
};

struct QelReloadCount {
    int reloaded = 0;
    int failed = 0;
};

// Writes the rows' present values into the labels.
bool qelUpiLabelReload(const QelLinks& labels, QelReloadCount& count);
bool qelUpiLabelReload(CStringView labelTemplate, YkApDocument* document, QelReloadCount& count);
// Gives the labels their template's height, colour, offset and leader again.
bool qelUpiLabelRestore(const QelLinks& labels);
bool qelUpiLabelRestore(CStringView labelTemplate, YkApDocument* document = nullptr);

bool qelUpiLabelShow(const QelLinks& labels);
bool qelUpiLabelHide(const QelLinks& labels);
bool qelUpiShowLeader(const QelLinks& labels, bool show);

// Attached labels become free-standing, and take their links with them.
bool qelUpiDetachFrom(const QelLinks& labels);
// Labels become attached to the object, which takes over their links.
bool qelUpiAttachTo(YkDbObjectId object, const QelLinks& labels);
// The objects of attached labels keep a plain link. A free-standing label has no other object, so its link goes too.
bool qelUpiDeleteLabelsKeepLinks(const QelLinks& labels);

// The template of the first label; null when there is no label.
std::shared_ptr<const CQelLLabelDef> qelUpiGetLabelTemplate(const QelLinks& labels);
// For the labels of the template's table; false when there is none.
bool qelUpiLabelTemplateChange(const CQelLLabelDef& labelTemplate, const QelLinks& labels);
// Gives each plain link to the template's table an attached label; false when there is none.
bool qelUpiLabelLinks(const QelLinks& links, const CQelLLabelDef& labelTemplate);

// ---- Queries; see also CQelDwgQueries

// A copy under a free name, not yet stored.
std::optional<CQelQuery> qelUpiCloneQuery(CStringView name, YkApDocument* document = nullptr);
bool qelUpiEraseQuery(CStringView name, YkApDocument* document = nullptr);

// ---- Data sources

// Whether the path's data source has an open transaction.
bool qelUpiGetTransactionState(const CQelPath& path);
// Commits or rolls back the data source's transaction, unless it was open before, as the call above told.
bool qelUpiEndTransaction(const CQelPath& path, bool wasOpen, bool commit);

// WM_USER + 1. Posted to the window set below after each successful connect; the argument is the data source's name, a
// CString.
inline constexpr int kQelRefreshDataSourceMessage = 0x401;
// Null for none. Set it to null before the window's object goes.
void qelUpiSetDbNxsHwnd(CWnd* window);
