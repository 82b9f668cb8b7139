/*
 * Runs the link dialog, and lets an owner window list links, select one and change its key.
 * RunDialog builds the sorted templates and the filter, then shows the dialog until it is
 * accepted, cancelled or fails to start. An owner goes through SelectLink, which drops any
 * unwritten edit, and UpdateKeyValues, which changes a copy of the key and writes it only after
 * every value and the row check have passed.
 */
#include "links/browser/link_box.h"

#include "engine/system.h"
#include "engine/tables/table.h"
#include "host/api/dialog_language.h"

#include <algorithm>

namespace {

bool SortsBefore(const CQelPath& a, const CQelPath& b)
{
    return std::lexicographical_compare(a.texts().begin(), a.texts().end(), b.texts().begin(), b.texts().end(),
                                        LessNoCase());
}

bool SetRowValue(CQelDbRow& row, int column, CStringView text)
{
    return row.setVal(column, UnescapeKeyValue(text));
}

} // namespace

void CQelDlgLinkBox::ShowMessage(CStringView text)
{
    // An empty text, which the dialog code uses to clear its message, is not passed on to an
    // owner.
    if (!m_pOwner)
        CQelDlgLink::ShowMessage(text);
    else if (!text.empty())
        m_pOwner->ShowModelMessage(text);
}

EQelDlgStatus CQelDlgLinkBox::Run()
{
    return init() ? RunDialog(Kind::Links) : kQelDlgAccepted;
}

EQelDlgStatus CQelDlgLinkBox::RunWithSelection(const CQelLLinkSel& links)
{
    return InitFromSelection(links) ? RunDialog(Kind::Links) : kQelDlgAccepted;
}

EQelDlgStatus CQelDlgLinkBox::RunDialog(Kind kind, const CQelPath& rowsFilter)
{
    m_kind = kind;
    m_sortedPaths.clear();
    for (const auto& linkTemplate : AllLinks().getPaths())
        m_sortedPaths.push_back(linkTemplate->withName(kQelRecordName, linkTemplate->name()));
    std::sort(m_sortedPaths.begin(), m_sortedPaths.end(), SortsBefore);

    m_filter.copyFrom(kind == Kind::Rows ? rowsFilter : CQelPath::Any());
    // A filter that comes without a template name is widened to any template.
    if (m_filter.getName(kQelRecordName).empty())
        m_filter.setName(kQelRecordName, kQelAnyName);
    FilterAgain();

    // Any other status means that the dialog only stepped aside.
    int status = kYdsNotStarted;
    // Each pass prepares the tiles anew, since the dialog starts afresh after stepping aside. A
    // dialog that cannot start ends the loop too, and counts as cancelled.
    do {
        PrepareDialog();
        status = yds_start_dialog(Dialog());
    } while (status != kYdsAccepted && status != kYdsCancelled && status != kYdsNotStarted);
    return status == kYdsAccepted ? kQelDlgAccepted : kQelDlgCancelled;
}

void CQelDlgLinkBox::FillLinkCombo() const
{
    std::vector<LinkComboItem> items;
    for (int position = 0; position < Links().length(); ++position) {
        // Links without a template name are left out, so an item carries its own position: names
        // A, "", B give two items with positions 0 and 2.
        if (CString name = Links().getPosName(position); !name.empty())
            items.push_back({std::move(name), Links().getId(position), position});
    }
    if (m_pOwner)
        m_pOwner->ShowLinks(std::move(items));
}

void CQelDlgLinkBox::SelectLink(int index)
{
    // Checked before MoveTo, which would otherwise leave the box without a current link.
    if (!Links().getPosLink(index))
        return;
    MoveTo(index);
    m_editedKey.reset();
    m_bLabelMode = false;
    ShowCurrentLink();
}

bool CQelDlgLinkBox::ShowKeyValuesOfTemplate(CStringView templateName)
{
    const auto isOfTemplate = [&](int index) { return EqualsNoCase(Links().getPosName(index), templateName); };
    // The search runs downwards from the last link. With no links it starts at -1, which is
    // kNoLink, and so ends at once.
    int index = CurrentLink() && isOfTemplate(CurrentIndex()) ? CurrentIndex() : Links().length() - 1;
    while (index != kNoLink && !isOfTemplate(index))
        --index;
    SelectLink(index);
    return index != kNoLink;
}

bool CQelDlgLinkBox::UpdateKeyValues(std::span<const std::optional<CString>> texts)
{
    if (!CurrentLink() || texts.empty())
        return false;
    CQelLKey key = *CurrentLink()->getKey();
    for (int column = 0; column < std::ssize(texts); ++column) {
        const auto& text = texts[static_cast<size_t>(column)];
        // A column without a text keeps its value. A refused text ends the edit while only the
        // local copy has changed.
        if (text && !SetKeyValue(key, column, *text))
            return false;
    }
    return CheckKeyNamesRow(key) && WriteLinkKey(key);
}

// A table that cannot be read leaves the key to the user, as it was before the edit.
bool CQelDlgLinkBox::CheckKeyNamesRow(const CQelLKey& key)
{
    CQelCTable table;
    const auto found = table.init(key.getPath()) ? table.hasRow(key) : std::nullopt;
    CQelDbRow row(key.getCols());
    // The row serves only to word the condition in the message. A key that cannot be turned into a
    // row passes without one.
    if (!found || *found || !CQelCSys::fromLKey(row, key))
        return true;
    ShowMessage(CatalogueText(LinkMessage::KeyNamesNoRow, table.getName(kQelTableName), row.makeWhere()));
    return false;
}

// The key is unpacked into a row, one column is set, and the row is packed again. A lone full stop
// reads as NULL and is refused, while ".." sets the value ".". Callers pass a copy, and drop it on
// failure.
bool CQelDlgLinkBox::SetKeyValue(CQelLKey& key, int column, CStringView text)
{
    CQelDbRow row(key.getCols());
    if (!UnescapeKeyValue(text))
        ShowMessage(CatalogueText(LinkMessage::ValueNeeded));
    else if (!CQelCSys::fromLKey(row, key))
        ShowMessage(CatalogueText(GeneralMessage::KeyUnreadable));
    else if (!SetRowValue(row, column, text) || !CQelCSys::toLKey(row, key))
        ShowMessage(CatalogueText(GeneralMessage::ValueRefused));
    else
        return true;
    return false;
}
