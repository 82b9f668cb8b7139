// CQelDlgLinkBox: what it shows in the tiles of its dialog, and what their actions do.
#include "engine/system.h"
#include "engine/tables/table.h"
#include "host/api/dialog_language.h"
#include "links/browser/link_box.h"

#include <algorithm>

namespace {

// The order must match both the Choose actions and LinkBoxTile::kLevels, because positions are
// worked out from the codes.
constexpr EQelDoNameCode kLevels[] = {kQelEnvName, kQelCatName, kQelSchemaName, kQelTableName, kQelRecordName};

// The path with any name at that level and those below.
CQelPath OpenFrom(CQelPath path, int firstLevel)
{
    // Relies on the level codes rising from data source to template: opening from kQelTableName
    // keeps the source, catalog and schema, and resets the table and template.
    for (const EQelDoNameCode level : kLevels) {
        if (level >= firstLevel)
            path.setName(level, kQelAnyName);
    }
    return path;
}

EQelDoNameCode LevelChosenBy(LinkBoxAction action)
{
    // For example, ChooseTable is 84 and ChooseDataSource 81, which gives index 3, kQelTableName.
    return kLevels[static_cast<int>(action) - static_cast<int>(LinkBoxAction::ChooseDataSource)];
}

} // namespace

void CQelDlgLinkBox::PrepareDialog()
{
    if (!Dialog())
        return;
    MoveTo(CurrentIndex());
    // Dropped before Refresh, whose DropKeyEdit would otherwise check the table of the abandoned
    // edit.
    m_editedKey.reset();
    Refresh();
    ShowPathLevels();
    ShowMessage({});
}

void CQelDlgLinkBox::ShowPosition() const
{
    // Without a current link the index is -1, so the number shown is 0.
    SetTile(LinkBoxTile::kNumber, ToText(CurrentIndex() + 1));
    SetTile(LinkBoxTile::kTotal, ToText(Links().length()));
}

// Without a current link, this empties the tiles.
void CQelDlgLinkBox::ShowCurrentLink() const
{
    const CQelLTable* linkTemplate = CurrentLink() ? CurrentLink()->getPath() : nullptr;
    SetTile(LinkBoxTile::kTablePath, linkTemplate ? linkTemplate->getShownPath(kQelTableName) : CString());
    SetTile(LinkBoxTile::kTemplateName, linkTemplate ? linkTemplate->name() : CString());
    FillKeyList();
}

std::vector<KeyCell> CQelDlgLinkBox::ShownKey() const
{
    if (!CurrentLink() || m_bLabelMode)
        return {};
    // An unwritten edit takes precedence over the link's own key, so the list and the edit box
    // show what the user has typed so far.
    return KeyCellsOf(m_editedKey ? *m_editedKey : *CurrentLink()->getKey());
}

int CQelDlgLinkBox::SelectedKeyColumn() const
{
    const int column = LeadingInteger(GetTileText(LinkBoxTile::kKeyList));
    // A selection that does not fit the shown key falls back to the first column. The answer is 0
    // even when no column is shown, so callers still have to check it against the key.
    return column >= 0 && column < std::ssize(ShownKey()) ? column : 0;
}

void CQelDlgLinkBox::FillKeyList() const
{
    const std::vector<KeyCell> key = ShownKey();
    // The owner gets the same cells as the list, including unwritten changes, and none in label
    // mode.
    if (m_pOwner)
        m_pOwner->ShowKey(key);
    std::vector<CString> lines(key.size());
    std::transform(key.begin(), key.end(), lines.begin(), KeyLine);
    yds_set_list(Dialog(), LinkBoxTile::kKeyList, std::move(lines));
    ShowKeyColumn(SelectedKeyColumn());
}

void CQelDlgLinkBox::ShowKeyColumn(int column) const
{
    const std::vector<KeyCell> key = ShownKey();
    // A column outside the key gives a null cell, which empties the selection, the column name and
    // the value.
    const KeyCell* cell = column >= 0 && column < std::ssize(key) ? &key[static_cast<size_t>(column)] : nullptr;
    SetTile(LinkBoxTile::kKeyList, cell ? ToText(column) : CString());
    ShowKeyColumnValue(cell);
}

void CQelDlgLinkBox::ShowKeyColumnValue(const KeyCell* cell) const
{
    const CString value = cell ? EscapeKeyValue(cell->value) : CString();
    SetTile(LinkBoxTile::kColumnName, cell ? cell->column : CString());
    yds_set_tile(Dialog(), LinkBoxTile::kKeyValue, value);
    // NULL is shown as a full stop and so takes the focus like other values. Only an empty value
    // or a missing column leaves the focus alone.
    if (!value.empty())
        yds_mode_tile(Dialog(), LinkBoxTile::kKeyValue, YdsTileMode::FocusAndSelect);
}

void CQelDlgLinkBox::ShowColumnLabel() const
{
    SetTile(LinkBoxTile::kHeading, CatalogueText(m_bLabelMode ? LinkMessage::LabelHeading : LinkMessage::KeyHeading));
    // Label mode and the kinds other than Links leave the pointer null, which disables the edit
    // box before the connection is even looked at.
    const CQelLLink* link = m_kind == Kind::Links && !m_bLabelMode ? CurrentLink() : nullptr;
    EnableTile(LinkBoxTile::kKeyValue, link && getQelCSys().isConnected(*link->getPath()) && link->isUpdatable());
}

void CQelDlgLinkBox::EnableTile(CStringView key, bool enable) const
{
    yds_mode_tile(Dialog(), key, enable ? YdsTileMode::Enable : YdsTileMode::Disable);
}

void CQelDlgLinkBox::ShowPathLevels() const
{
    // A level can be chosen only when the one directly above it has a name. With a source chosen
    // and any catalog, the catalog list is enabled and the schema list is not.
    bool aboveIsChosen = true;
    for (const EQelDoNameCode level : kLevels) {
        const CString& chosen = m_filter.getName(level);
        std::vector<CString> names{CString(kQelAnyName)};
        std::int64_t selected = 0;
        for (const CQelPath& choice : ChoicesAt(level)) {
            // Entry 0 is the any name, so the size before adding is the index the choice will get:
            // the first choice becomes 1. A filter name that is not among the choices leaves 0
            // selected.
            if (EqualsNoCase(choice.getName(level), chosen))
                selected = std::ssize(names);
            names.push_back(choice.getName(level));
        }
        const CStringView tile = LinkBoxTile::kLevels[level - kQelEnvName];
        yds_set_list(Dialog(), tile, std::move(names));
        SetTile(tile, ToText(selected));
        EnableTile(tile, aboveIsChosen);
        aboveIsChosen = chosen != kQelAnyName;
    }
}

// For each name that the levels above leave at this one, the last path that has it.
std::vector<CQelPath> CQelDlgLinkBox::ChoicesAt(EQelDoNameCode level) const
{
    // Opened from this level on, so that the name already chosen here does not narrow its own
    // list.
    const CQelPath pattern = OpenFrom(m_filter, level);
    std::vector<CQelPath> choices;
    for (const CQelPath& path : m_sortedPaths) {
        if (path != pattern)
            continue;
        // Dropping the earlier path and appending the new one moves a repeated name to its last
        // place: names A, B, A leave B, A. ShowPathLevels and PickPathLevel both use this order,
        // so a list index means the same path in both.
        std::erase_if(choices, [&](const CQelPath& earlier) { return earlier.compareName(path, level) == kQelEqual; });
        choices.push_back(path);
    }
    return choices;
}

void CQelDlgLinkBox::PickPathLevel(EQelDoNameCode level, int choice)
{
    const std::vector<CQelPath> choices = ChoicesAt(level);
    // Picking a name resets the levels below it, whose old names may not exist under the new one.
    m_filter = OpenFrom(m_filter, level);
    if (choice > 0 && !m_sortedPaths.empty()) {
        // Entry 0 was the any name, so choice 2 is choices[1]. A number past the end falls back to
        // the first sorted path.
        const CQelPath& path =
            choice <= std::ssize(choices) ? choices[static_cast<size_t>(choice) - 1] : m_sortedPaths.front();
        // A template brings its whole path and so fills in the levels above it, while other levels
        // change only their own name.
        m_filter = level == kQelRecordName ? path : m_filter.withName(level, path.getName(level));
    }
    ShowPathLevels();
    FilterAgain();
}

int CQelDlgLinkBox::OnTileAction(const YdsCallbackPacket& packet)
{
    // Leaving the edit box is no action, and must not take the last one's message away.
    if (packet.reason == YdsReason::FocusLeft)
        return packet.action;
    ShowMessage({});
    // Discards a request left over from before, such as the one PrepareDialog's MoveTo makes, so
    // that the check below sees only what this action caused.
    TakeRefresh();
    const bool applies = Perform(static_cast<LinkBoxAction>(packet.action), packet);
    if (TakeRefresh())
        Refresh();
    return applies ? packet.action : kQelDlgNothingToDo;
}

// Answers false only when OnNesting does. A code without a case does nothing and still counts as
// applied.
bool CQelDlgLinkBox::Perform(LinkBoxAction action, const YdsCallbackPacket& packet)
{
    using enum LinkBoxAction;
    const int value = LeadingInteger(packet.value);
    switch (action) {
    case First:
    case Last:
        // With no links, Last passes -1 to MoveTo, and there is then no current link.
        MoveTo(action == First ? 0 : Links().length() - 1);
        break;
    case Previous:
        Step(-1, LinkMessage::AtFirstLink);
        break;
    case Next:
        Step(1, LinkMessage::AtLastLink);
        break;
    case Erase:
        OnErase();
        break;
    case EraseAll:
        OnEraseAll();
        break;
    case UndoErasing:
        if (!RestoreErasedLinks())
            ShowMessage(CatalogueText(LinkMessage::NothingToRestore));
        break;
    case EditKey:
        if (BeginKeyEdit())
            FillKeyList();
        break;
    case ChooseKeyColumn:
        ShowKeyColumn(value);
        break;
    case TypeKeyValue:
        OnKeyValueTyped(packet.value);
        break;
    case WriteKey:
        OnWriteKey();
        break;
    case Accept:
        DropKeyEdit();
        break;
    case Help:
        ShowHelp();
        break;
    case ChooseDataSource:
    case ChooseCatalog:
    case ChooseSchema:
    case ChooseTable:
    case ChooseTemplate:
        PickPathLevel(LevelChosenBy(action), value);
        break;
    case NestingDepth:
    case NestingMode:
        return OnNesting(action, value);
    case LabelMode:
        // ShownKey depends on the mode, so the list has to be refilled after the switch.
        m_bLabelMode = value != 0;
        ShowColumnLabel();
        [[fallthrough]];
    case ShowKey:
        FillKeyList();
        break;
    }
    return true;
}

void CQelDlgLinkBox::Refresh()
{
    // An unwritten edit does not survive a move to another link. Actions that have finished with
    // the edit reset it first, which keeps DropKeyEdit from replacing their message.
    DropKeyEdit();
    m_bLabelMode = false;
    ShowPosition();
    // Enables or disables the edit box before ShowCurrentLink may give it the focus.
    ShowColumnLabel();
    ShowCurrentLink();
}

void CQelDlgLinkBox::Step(int distance, LinkMessage atTheEnd)
{
    // At either end nothing moves, so no refresh is requested and an unwritten edit stays.
    const int index = CurrentIndex() + distance;
    if (index >= 0 && index < Links().length())
        MoveTo(index);
    else
        ShowMessage(CatalogueText(atTheEnd));
}

void CQelDlgLinkBox::OnErase()
{
    const bool erased = EraseLink(CurrentIndex());
    ShowMessage(CatalogueText(erased ? LinkMessage::Erased : LinkMessage::NotErased));
    if (erased) {
        m_editedKey.reset();
        // The next link takes the erased one's place. Erasing index 4 of 5 leaves 4 links and
        // moves to 3; erasing the only link gives -1, no current link.
        MoveTo(std::min(CurrentIndex(), Links().length() - 1));
    }
}

void CQelDlgLinkBox::OnEraseAll()
{
    const int remaining = EraseAllLinks();
    ShowMessage(CatalogueText(remaining == 0 ? LinkMessage::AllErased : LinkMessage::SomeRemain, remaining));
    m_editedKey.reset();
    // Shows the first link that could not be erased, or empties the tiles when none remain.
    MoveTo(0);
}

bool CQelDlgLinkBox::OnNesting(LinkBoxAction action, int value)
{
    CQelLSContainer* nesting = Nesting();
    // Links given as a selection have no nesting, and with fewer than two levels there is nothing
    // to step through. The false makes OnTileAction answer "nothing to do".
    if (!nesting || nesting->getDepth(false) < 2)
        return false;
    if (action == LinkBoxAction::NestingDepth)
        nesting->setDepth(value);
    else
        nesting->setMode(value != 0);
    FilterAgain();
    return true;
}

bool CQelDlgLinkBox::BeginKeyEdit()
{
    if (!CurrentLink() || !CheckTableAccess(*CurrentLink()->getPath()))
        return false;
    // Continues an edit already begun instead of starting again from the link's key.
    const CQelLKey key = m_editedKey.value_or(*CurrentLink()->getKey());
    CQelDbRow row(key.getCols());
    if (!CQelCSys::fromLKey(row, key) || !AcceptKeyRow(key.getPath(), row.makeWhere()))
        return false;
    m_editedKey = key;
    return true;
}

void CQelDlgLinkBox::OnKeyValueTyped(CStringView text)
{
    if (!CurrentLink())
        return;
    CQelLKey key = m_editedKey.value_or(*CurrentLink()->getKey());
    if (SetKeyValue(key, SelectedKeyColumn(), text)) {
        // The change is kept here only. The drawing gets it when OnWriteKey succeeds.
        m_editedKey = std::move(key);
        FillKeyList();
    }
}

void CQelDlgLinkBox::OnWriteKey()
{
    // The checks run from table to row to link, and the first to fail has reported why. The edit
    // is then kept, so the user can correct it and try again.
    if (m_editedKey && CheckTableAccess(m_editedKey->getPath()) && CheckKeyNamesRow(*m_editedKey) &&
        WriteLinkKey(*m_editedKey)) {
        m_editedKey.reset();
        // Moving to the same index reloads the link and requests the refresh that shows its
        // written key.
        MoveTo(CurrentIndex());
    }
}

// An edit that was not written is given up; the user is told when its table was the obstacle.
void CQelDlgLinkBox::DropKeyEdit()
{
    if (m_editedKey)
        CheckTableAccess(m_editedKey->getPath());
    m_editedKey.reset();
}

bool CQelDlgLinkBox::CheckTableAccess(const CQelPath& linkTemplate)
{
    // The conditions are tested in the order in which they depend on each other, so the message
    // names the first obstacle: a table is reported missing only when its data source is
    // connected.
    CQelCTable table;
    if (!table.init(linkTemplate))
        ShowMessage(CatalogueText(GeneralMessage::KeyUnreadable));
    else if ((table.getAttr() & kQelAttrConnected) == 0)
        ShowMessage(CatalogueText(LinkMessage::NotConnected, table.getName(kQelEnvName)));
    else if ((table.getAttr() & kQelAttrExists) == 0)
        ShowMessage(CatalogueText(LinkMessage::TableMissing, table.getName(kQelTableName)));
    else if ((table.getAttr() & kQelAttrUnreadable) != 0)
        ShowMessage(CatalogueText(LinkMessage::TableUnreadable, table.getName(kQelTableName)));
    else
        return true;
    return false;
}
