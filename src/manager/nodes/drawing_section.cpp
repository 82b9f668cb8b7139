/*
 * Keeps a drawing's node in step with the link templates, label templates and queries in the
 * drawing, and carries out drawing-wide commands and changes to single records. Populate drops
 * stale nodes and adds missing ones in the engine's order, while OnChildAdded places one new node
 * where Populate would have put it. Records are read for the engine's working drawing, so Activate
 * must succeed first, inside a WorkingDrawingScope. A drop copies a record into this drawing
 * through CloneChild and StoreCopyOf.
 */
#include "manager/nodes/drawing_section.h"

#include "engine/engine.h"
#include "manager/entries.h"
#include "manager/manager_tree.h"
#include "manager/nodes/record_items.h"
#include "manager/working_drawing_scope.h"
#include "platform/base/resources.h"
#include "platform/base/scope_guard.h"
#include "res/menus/manager.h"
#include "res/strings/common.h"
#include "res/strings/manager.h"
#include "shell/messages.h"

#include <unordered_map>

namespace {

// Keeps the templates that grant full access. Link templates in a group are left out, a test that
// is compiled for CQelLTable only.
template <class Template>
CQelList<CQelPath> ListedTemplates(const CQelList<Template>& templates)
{
    CQelList<CQelPath> listed;
    for (const auto& candidate : templates) {
        if constexpr (std::same_as<Template, CQelLTable>) {
            if (candidate->isInGroup())
                continue;
        }
        if (candidate->access(kQelAccessAll))
            listed.push_back(candidate);
    }
    return listed;
}

} // namespace

YkApDocument* CDrawingSection::GetDocument() const
{
    // A node without a parent reports no document, which makes Activate fail and leaves the
    // display text empty.
    return GetParentNode() ? &m_document.Host() : nullptr;
}

CString CDrawingSection::GetDisplayText() const
{
    return GetDocument() ? GetDocument()->title() : CString();
}

void CDrawingSection::UpdateItem()
{
    CSection::UpdateItem();
    if (GetDocument())
        Tree().SetItemToolTip(GetItem(), GetFileName());
}

NodeImage CDrawingSection::GetImageIndex() const
{
    return GetDocument()->isReadOnly() ? NodeImage::DrawingReadOnly : NodeImage::Drawing;
}

int CDrawingSection::GetMenuResourceId() const
{
    return IDR_DRAWING_NODE_MENU;
}

bool CDrawingSection::Activate() const
{
    // The document is tested before it is used, and the working drawing changes only if the
    // section itself can be activated.
    return CSection::Activate() && GetDocument() && getQelCSys().setWorkingYkDbDwg(GetDocument()->database());
}

void CDrawingSection::Populate(bool /*connect*/)
{
    const WorkingDrawingScope working;
    if (!Activate())
        return;
    const CQelList<CQelPath> records = ListedRecords();
    // Each class is compared with its own records, and one without records gets an empty list.
    // This comes before AddRecords, so that new nodes are placed only by nodes that stay.
    for (const EQelClassId classId : {kQelLTable, kQelLLabelDef, kQelQuery}) {
        CQelList<CQelPath> ofClass;
        std::ranges::copy_if(records, std::back_inserter(ofClass),
                             [&](const auto& record) { return record->isA() == classId; });
        RemoveStaleChildren(classId, ofClass);
    }
    AddRecords(records);
}

// Link templates, label templates and queries, each kind in the engine's order.
CQelList<CQelPath> CDrawingSection::ListedRecords()
{
    CQelList<CQelPath> records = ListedTemplates(CQelObj::getL().getFullTabList());
    const auto labels = ListedTemplates(CQelObj::getL().getFullLabList());
    const auto queries = CQelDwgQueries().getList();
    records.insert(records.end(), labels.begin(), labels.end());
    records.insert(records.end(), queries.begin(), queries.end());
    return records;
}

// A new node goes where a reload would put it: ahead of the node of the next record that has one.
CItem* CDrawingSection::AddRecord(const CQelObj& object, const CQelList<CQelPath>& order)
{
    // A record that already has a node keeps it, so a repeated notice adds nothing.
    if (CItem* known = FindChild(object))
        return known;
    const auto* path = dynamic_cast<const CQelPath*>(&object);
    const auto isObject = [&](const auto& record) {
        // Class and name are tested first, so that the full comparison is left for likely matches.
        // An object that is no CQelPath matches nothing, and `before` then stays None.
        return path && record->isA() == object.isA() && NamesMayMatch(*record, *path) && *record == object;
    };
    HTREEITEM before = HTREEITEM::None;
    // With records A, B, C and D and nodes for A and D only, adding B passes over B itself, finds
    // no node for C and takes D's item. If no later record has a node, `before` stays None.
    for (auto next = std::ranges::find_if(order, isObject); next != order.end() && before == HTREEITEM::None; ++next) {
        if (const CItem* child = isObject(*next) ? nullptr : FindChild(**next))
            before = child->GetItem();
    }
    return AddNode(object, before);
}

// The same for all of them at once, at the cost of one look-up each. A drawing's records of one kind differ in name
// without regard to case, and none is named "*", so that a record can equal only the node of its own kind and name.
void CDrawingSection::AddRecords(const CQelList<CQelPath>& order)
{
    const auto keyOf = [](const CQelPath& record) {
        // The class goes in front as one character. A link template and a query both named "Walls"
        // thus get different keys, while "Walls" and "WALLS" of one class share a key.
        return CString(1, static_cast<char16_t>(record.isA())) + ToUpper(record.getName(kQelRecordName));
    };
    std::unordered_map<CString, const CItem*> byName;
    for (const auto& child : Children()) {
        if (child->GetPath())
            byName.try_emplace(keyOf(*child->GetPath()), child.get());
    }
    std::vector<const CItem*> nodes(order.size());
    std::vector<HTREEITEM> ahead(order.size(), HTREEITEM::None);
    // Runs from the back, so that ahead[i] is final when record i passes it on. With nodes for
    // records 0 and 3 of four, ahead[2] is the item of 3, and ahead[1] and ahead[0] inherit it.
    // The condition tests before it decrements, so the unsigned index never wraps within the body,
    // even for an empty list.
    for (size_t i = order.size(); i-- > 0;) {
        const auto found = byName.find(keyOf(*order[i]));
        // A matching key is not enough: a node whose object differs counts as missing.
        if (found != byName.end() && *found->second->GetObject() == *order[i])
            nodes[i] = found->second;
        if (i > 0)
            ahead[i - 1] = nodes[i] ? nodes[i]->GetItem() : ahead[i];
    }
    // Must run forwards. In the example above, 1 and then 2 are inserted ahead of 3, which gives
    // 0, 1, 2, 3; backwards they would come out as 0, 2, 1, 3.
    for (size_t i = 0; i < order.size(); ++i) {
        if (!nodes[i])
            AddNode(*order[i], ahead[i]);
    }
}

CItem* CDrawingSection::AddNode(const CQelObj& object, HTREEITEM before)
{
    const auto& path = static_cast<const CQelPath&>(object);
    switch (object.isA()) {
    case kQelLTable:
        return AddChild<CLinkTmplItem>(path, before);
    case kQelLLabelDef:
        return AddChild<CLabelTmplItem>(path, before);
    case kQelQuery:
        return AddChild<CQueryItem>(path, before);
    default:
        return nullptr;
    }
}

void CDrawingSection::UpdateToolbarState()
{
    CSection::UpdateToolbarState();
    // Selecting a drawing's node brings its document to the front. SwitchToDocument does nothing
    // for null, for the current document or while a switch is under way.
    Tree().SwitchToDocument(GetDocument());
}

void CDrawingSection::OnCommand(int command)
{
    switch (command) {
    case ID_DRAWING_EXPORT_TEMPLATES:
        return ExportTemplateSet();
    case ID_DRAWING_IMPORT_TEMPLATES:
        return ImportTemplateSet();
    case ID_DRAWING_EXPORT_QUERIES:
        return ExportQuerySet();
    case ID_DRAWING_IMPORT_QUERIES:
        return ImportQuerySet();
    case ID_DRAWING_SHOW_LABELS:
    case ID_DRAWING_HIDE_LABELS:
        return ShowLabels(qelUpiLSelFilterByAllLabelTemplate(GetDocument()), command == ID_DRAWING_SHOW_LABELS);
    case ID_DRAWING_RELOAD_LABELS:
        return ReloadLabels(qelUpiLSelFilterByAllLabelTemplate(GetDocument()));
    default:
        return;
    }
}

void CDrawingSection::ShowLabels(const std::optional<CQelLLinkSel>& labels, bool show)
{
    // No selection at all ends quietly, whereas an empty one is told to the user.
    if (!labels)
        return;
    if (labels->length() == 0)
        PrintNotice(LoadString(IDS_NO_LABELS_TO_SHOW_OR_HIDE));
    else if (show)
        qelUpiLabelShow(*labels);
    else
        qelUpiLabelHide(*labels);
}

void CDrawingSection::ReloadLabels(const std::optional<CQelLLinkSel>& labels)
{
    if (!labels || labels->length() == 0)
        return;
    QelReloadCount count;
    const bool reloaded = qelUpiLabelReload(*labels, count);
    // The count is printed even after a partial failure: with 5 reloaded and 2 failed, the notice
    // says 5 and the message box follows.
    PrintNotice(FormatString(IDS_LABELS_RELOADED, count.reloaded));
    if (!reloaded || count.failed > 0)
        DbNxsMessageBox(nullptr, IDS_LABELS_NOT_RELOADED);
}

bool CDrawingSection::CanDrop(const CItem& node) const
{
    // Activate sets the working drawing, and a drag asks this on its mouse moves, so the change is
    // kept within a scope.
    const WorkingDrawingScope working;
    return node.GetDragEffects() != DROPEFFECT_NONE && Activate();
}

bool CDrawingSection::DropChild(const CItem& node)
{
    const WorkingDrawingScope working;
    const auto object = node.GetPath();
    if (!object || !Activate())
        return false;
    // Covers both the clone and the store, so that they form one undo step. Activate has already
    // made sure that there is a document.
    const YkDbUndoGroup oneStep(GetDocument()->database());
    const CItem* namesake = FindChild(*object);
    // A record that FindChild matches is cloned first, so its old content survives in the clone
    // when StoreCopyOf replaces it. With no match, or if cloning fails, StoreCopyOf is told to
    // create instead.
    const bool keptAsCopy = namesake && CloneChild(*namesake);
    if (!StoreCopyOf(*object, keptAsCopy)) {
        if (node.GetDragEffects() != DROPEFFECT_NONE)
            PrintNotice(FormatString(IDS_NAME_TAKEN_IN_DRAWING, object->getName(kQelRecordName)));
        return false;
    }
    Tree().Expand(GetItem());
    return true;
}

// With `replace`, the object takes the place of the drawing's template of the same name.
bool CDrawingSection::StoreCopyOf(const CQelPath& object, bool replace)
{
    YkApDocument* document = GetDocument();
    if (const auto* link = dynamic_cast<const CQelLTable*>(&object)) {
        const auto store = replace ? qelUpiLpnUpdate : qelUpiLpnCreate;
        return store(link->name(), *link, link->getColDsc(), document);
    }
    if (const auto* label = dynamic_cast<const CQelLLabelDef*>(&object)) {
        return replace ? qelUpiLabelUpdate(label->name(), label->getProps(), label->getDaCols(), document)
                       : qelUpiLabelCreate(*label, document);
    }
    if (const auto* query = dynamic_cast<const CQelQuery*>(&object))
        return CQelDwgQueries(document->database()).AddQuery(*query);
    // Whatever is neither a template nor a query is stored as a CQelATable made from it. `replace`
    // matters for templates only.
    return CQelDwgATables(document->database()).AddATable(CQelATable(object));
}

bool CDrawingSection::DeleteChild(const CItem& node)
{
    const auto object = node.GetPath();
    switch (node.GetClassId()) {
    case kQelLTable:
        return qelUpiLpnErase(*object, GetDocument());
    case kQelLLabelDef:
        return qelUpiLabelErase(object->getName(kQelRecordName), GetDocument());
    case kQelQuery:
        return qelUpiEraseQuery(object->getName(kQelRecordName), GetDocument());
    default:
        return false;
    }
}

bool CDrawingSection::RenameChild(const CItem& node, CStringView newName)
{
    const auto object = node.GetPath();
    // Stays false for a class without a branch below, which then ends in the same notice as a
    // failed rename.
    bool renamed = false;
    if (node.GetClassId() == kQelLTable)
        renamed = qelUpiLpnRename(object->getName(kQelRecordName), newName, GetDocument());
    else if (node.GetClassId() == kQelLLabelDef)
        renamed = qelUpiLabelRename(*object, newName, GetDocument());
    else if (const auto* query = dynamic_cast<const CQelQuery*>(object.get()))
        renamed = CQelDwgQueries(GetDocument()->database()).RenameQuery(*query, newName);
    if (!renamed)
        PrintNotice(FormatString(IDS_NAME_TAKEN_IN_DRAWING, newName));
    return renamed;
}

bool CDrawingSection::CloneChild(const CItem& node)
{
    // Stays set until the method is left, by whichever return.
    const ScopedValue copying(m_bCopying, true);
    const auto object = node.GetPath();
    switch (node.GetClassId()) {
    case kQelLTable:
        return qelUpiLpnClone(*object, GetDocument()) != nullptr;
    case kQelLLabelDef:
        return qelUpiLabelClone(*object, GetDocument()) != nullptr;
    case kQelQuery: {
        const auto copy = qelUpiCloneQuery(object->getName(kQelRecordName), GetDocument());
        // qelUpiCloneQuery only hands back a copy, so the clone succeeds only once that copy has
        // been added to the drawing's queries.
        return copy && CQelDwgQueries(GetDocument()->database()).AddQuery(*copy);
    }
    default:
        return false;
    }
}

CItem* CDrawingSection::OnChildAdded(const CQelObj& object)
{
    // This class stands for no single node: everything is listed again, and AddNode has no case
    // for it.
    if (object.isA() == kQelLDG)
        Populate(true);
    const WorkingDrawingScope working;
    // The whole list is read even for one record, because AddRecord finds the new node's place
    // from the order.
    CItem* node = Activate() ? AddRecord(object, ListedRecords()) : nullptr;
    if (node)
        Tree().Expand(GetItem());
    return node;
}

void CDrawingSection::OnChildModified(const CQelObj& before, const CQelObj& after)
{
    // Looked up by the former state, since `after` may carry a new name. A record without a node
    // is ignored.
    if (CItem* child = FindChild(before)) {
        // `after` must be a CQelPath, as the cast does not check. The copy is replaced before
        // UpdateItem, so that the item is refreshed from the new object.
        child->SetObjectCopy(static_cast<const CQelPath&>(after));
        child->UpdateItem();
    }
}
