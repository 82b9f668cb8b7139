/*
 * Reads and edits the entries of a QListWidget or a QComboBox through one interface. Reads go
 * through the Qt model that both widgets have, so ModelOf and EntryAt carry the checks for a bad
 * index and a missing widget. Inserting, deleting and clearing need the concrete widget, because
 * each kind treats its selection differently. The changing methods block the widget's signals
 * while they work. The searches build on one another, from FindEntry up to SelectString.
 */
#include "platform/ui/controls/item_list.h"

#include "platform/ui/qt/bridge.h"

#include <QComboBox>
#include <QListWidget>

namespace {

QAbstractItemModel* ModelOf(const CItemList& list)
{
    if (const auto* box = WidgetAs<QListWidget>(list))
        return box->model();
    const auto* combo = WidgetAs<QComboBox>(list);
    return combo ? combo->model() : nullptr;
}

// An invalid QModelIndex stands for a bad position: reading through it gives an empty text or 0.
// Without a widget GetCount() is 0, so the range test also keeps a null model from being used.
QModelIndex EntryAt(const CItemList& list, int index)
{
    return index >= 0 && index < list.GetCount() ? ModelOf(list)->index(index, 0) : QModelIndex();
}

template <class Predicate>
int FindEntry(const CItemList& list, const Predicate& matches)
{
    for (int index = 0, count = list.GetCount(); index < count; ++index) {
        if (matches(list.GetText(index)))
            return index;
    }
    return CItemList::kNone;
}

// Undoes the selection that Qt makes by itself when entries come and go.
void ClearSelection(QComboBox& combo, const QString& editText)
{
    // Dropping the index also empties the edit field of an editable combo box, so the text is put
    // back afterwards.
    combo.setCurrentIndex(-1);
    combo.setEditText(editText);
}

} // namespace

int CItemList::GetCount() const
{
    const QAbstractItemModel* model = ModelOf(*this);
    return model ? model->rowCount() : 0;
}

int CItemList::AddString(CStringView text, std::int64_t data)
{
    return InsertString(GetCount(), text, data);
}

int CItemList::InsertString(int index, CStringView text, std::int64_t data)
{
    if (!ModelOf(*this))
        return kNone;
    // A position outside the list means the end: with 3 entries, both -1 and 7 become 3.
    if (index < 0 || index > GetCount())
        index = GetCount();
    // Only the widget's own signals are blocked. The model is a separate object and still tells
    // the view about the new row.
    const QSignalBlocker quiet(WidgetOf(*this));
    if (auto* box = WidgetAs<QListWidget>(*this)) {
        box->insertItem(index, ToQString(text));
    } else if (auto* combo = WidgetAs<QComboBox>(*this)) {
        // Qt selects the first entry that goes into an empty combo box, so the state has to be
        // read before the insertion.
        const bool hadSelection = combo->currentIndex() >= 0;
        const QString editText = combo->currentText();
        combo->insertItem(index, ToQString(text));
        if (!hadSelection)
            ClearSelection(*combo, editText);
    }
    SetItemData(index, data);
    return index;
}

void CItemList::DeleteString(int index)
{
    if (!EntryAt(*this, index).isValid())
        return;
    const QSignalBlocker quiet(WidgetOf(*this));
    if (auto* box = WidgetAs<QListWidget>(*this)) {
        // Qt would move the selection to the neighbour of the current entry.
        if (box->currentRow() == index)
            box->selectionModel()->clearCurrentIndex();
        delete box->takeItem(index);
    } else if (auto* combo = WidgetAs<QComboBox>(*this)) {
        const bool wasSelected = combo->currentIndex() == index;
        combo->removeItem(index);
        if (wasSelected)
            ClearSelection(*combo, {});
    }
}

void CItemList::ResetContent()
{
    const QSignalBlocker quiet(WidgetOf(*this));
    if (auto* box = WidgetAs<QListWidget>(*this)) {
        box->clear();
    } else if (auto* combo = WidgetAs<QComboBox>(*this)) {
        combo->clear();
        combo->clearEditText();
    }
}

CString CItemList::GetText(int index) const
{
    return FromQString(EntryAt(*this, index).data().toString());
}

std::int64_t CItemList::GetItemData(int index) const
{
    return EntryAt(*this, index).data(Qt::UserRole).toLongLong();
}

void CItemList::SetItemData(int index, std::int64_t data)
{
    const QSignalBlocker quiet(WidgetOf(*this));
    if (const QModelIndex entry = EntryAt(*this, index); entry.isValid())
        ModelOf(*this)->setData(entry, static_cast<qlonglong>(data), Qt::UserRole);
}

int CItemList::FindString(CStringView prefix) const
{
    return FindEntry(*this, [&](const CString& entry) { return StartsWithNoCase(entry, prefix); });
}

int CItemList::FindStringExact(CStringView text) const
{
    // The pass for the same letter case comes first: among "ABC" and "abc", a search for "abc"
    // answers 1, not 0.
    const int same = FindEntry(*this, [&](const CString& entry) { return entry == text; });
    return same != kNone ? same : FindEntry(*this, [&](const CString& entry) { return EqualsNoCase(entry, text); });
}

int CItemList::SelectString(CStringView text)
{
    // A whole match beats an earlier entry that merely begins with the text: among "Redwood" and
    // "Red", "Red" selects 1.
    int index = FindStringExact(text);
    if (index == kNone)
        index = FindString(text);
    if (index != kNone)
        SetCurSel(index);
    return index;
}
