/*
 * Builds a modal dialog from a list of tiles and keeps the state of each tile in step with its
 * control. The yds_ functions find a tile by key, change its stored state and bring the control up
 * to date; in the other direction, a control's signal goes through Connect to Report, which stores
 * the value, calls onAction and may end the dialog. Since the state lives in the tiles and not in
 * the widgets, it can be set before the window exists and outlasts it.
 */
#include "host/api/dialog_language.h"

#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/qt/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

using Kind = YdsTile::Kind;

// Control ids are this number plus the tile's index, so the third tile has 102. They stay clear of
// 0, which stands for an unknown key, and of IDOK and IDCANCEL.
constexpr int kFirstTileId = 100;

bool CarriesItsLabel(const YdsTile& tile)
{
    return tile.kind == Kind::Button || tile.kind == Kind::Toggle;
}

QWidget* MakeControl(const YdsTile& tile, QWidget* parent)
{
    switch (tile.kind) {
    case Kind::EditBox:
        return new QLineEdit(parent);
    case Kind::Button: {
        auto* button = new QPushButton(ToQString(tile.label), parent);
        // Otherwise Qt would let Enter in an edit box click a button of the dialog, while here
        // Enter is to be reported as the box's own event.
        button->setAutoDefault(false);
        return button;
    }
    case Kind::Toggle:
        return new QCheckBox(ToQString(tile.label), parent);
    case Kind::ListBox:
        return new QListWidget(parent);
    case Kind::PopupList:
        return new QComboBox(parent);
    case Kind::Text:
        break;
    }
    auto* label = new QLabel(parent);
    // Keeps Qt from reading a value that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Null for a tile that is no list.
CItemList* ListOf(YdsDialog& dialog, const YdsTile& tile)
{
    const int id = dialog.ControlOf(tile.key);
    if (tile.kind == Kind::ListBox)
        return &dialog.Item<CListBox>(id);
    return tile.kind == Kind::PopupList ? &dialog.Item<CComboBox>(id) : nullptr;
}

// A list whose entries stay the same is left alone: the user may be in the middle of a click on it.
void SetEntries(CItemList& list, const std::vector<CString>& entries)
{
    int index = 0;
    // Counts along with all_of, which visits the entries in order. The count is compared first, so
    // the index stays within the list.
    const auto isListed = [&](const CString& entry) { return list.GetText(index++) == entry; };
    if (list.GetCount() == std::ssize(entries) && std::all_of(entries.begin(), entries.end(), isListed))
        return;
    list.ResetContent();
    for (const CString& entry : entries)
        list.AddString(entry);
}

} // namespace

YdsDialog::YdsDialog(CStringView title, std::vector<YdsTile> tiles)
    : CDialog(0), m_title(title), m_tiles(std::move(tiles))
{
}

int YdsDialog::ControlOf(CStringView key) const
{
    // The first match wins, so keys must be unique: a second tile with the same key would get the
    // first one's id.
    const auto tile = std::find_if(m_tiles.begin(), m_tiles.end(), [key](const auto& t) { return t.key == key; });
    return tile == m_tiles.end() ? 0 : kFirstTileId + static_cast<int>(tile - m_tiles.begin());
}

YdsTile* YdsDialog::Find(YdsDialog* dialog, CStringView key)
{
    const int id = dialog ? dialog->ControlOf(key) : 0;
    return id == 0 ? nullptr : &dialog->m_tiles[static_cast<size_t>(id - kFirstTileId)];
}

bool YdsDialog::CreateDialogWindow(CWnd* parent)
{
    auto widget = std::make_unique<DialogWidget<QDialog>>(OwnerWidget(parent));
    widget->setWindowTitle(ToQString(m_title));
    auto* form = new QFormLayout(widget.get());
    for (const YdsTile& tile : m_tiles) {
        QWidget* control = MakeControl(tile, widget.get());
        control->setProperty(kControlIdProperty, ControlOf(tile.key));
        // Buttons and toggles show the label on themselves, so their row has none in front.
        form->addRow(CarriesItsLabel(tile) ? QString() : ToQString(tile.label), control);
    }
    return AdoptWidget(*this, std::move(widget));
}

bool YdsDialog::OnInitDialog()
{
    // Each tile is filled before its handlers are attached, so this first filling reports nothing.
    for (YdsTile& tile : m_tiles) {
        Show(tile);
        Connect(tile);
    }
    return true;
}

// The handlers hold references into m_tiles. That works because the vector keeps its size from
// construction on; adding or removing tiles later would leave them dangling.
void YdsDialog::Connect(YdsTile& tile)
{
    const int id = ControlOf(tile.key);
    if (CItemList* list = ListOf(*this, tile)) {
        list->onSelChange = [this, &tile, list] { Report(tile, ToText(list->GetCurSel())); };
    } else if (auto* button = WidgetAs<QAbstractButton>(Item(id))) {
        // Serves push buttons and check boxes alike. A push button is not checkable, so it reports
        // "0"; a toggle reports its new state.
        QObject::connect(button, &QAbstractButton::clicked, ConnectionContext(*this),
                         [this, &tile](bool checked) { Report(tile, ToText(checked ? 1 : 0)); });
    } else if (auto* box = WidgetAs<QLineEdit>(Item(id))) {
        QObject::connect(box, &QLineEdit::editingFinished, ConnectionContext(*this), [this, &tile, box] {
            // Qt sends editingFinished both for Enter and when the focus goes. After Enter the box
            // is still the window's focus widget, which tells the two apart.
            const bool entered = box->window()->focusWidget() == box;
            Report(tile, FromQString(box->text()), entered ? YdsReason::Chosen : YdsReason::FocusLeft);
        });
    }
}

void YdsDialog::Show(const YdsTile& tile)
{
    // Before the start there is nothing to show; OnInitDialog shows the stored state later.
    if (!IsWindow())
        return;
    const int id = ControlOf(tile.key);
    if (CItemList* list = ListOf(*this, tile)) {
        SetEntries(*list, tile.entries);
        // Comes after the entries, because refilling a list drops its selection. An empty value
        // selects nothing, and "2" selects the third entry.
        list->SetCurSel(tile.value.empty() ? CItemList::kNone : LeadingInteger(tile.value));
    } else if (tile.kind == Kind::Toggle) {
        CheckDlgButton(id, LeadingInteger(tile.value) != 0);
    } else if (tile.kind != Kind::Button) {
        SetDlgItemText(id, tile.value);
    }
    EnableDlgItem(id, tile.enabled);
}

void YdsDialog::Report(YdsTile& tile, CString value, YdsReason reason)
{
    // Closing the window can still set off signals, such as an edit box losing the focus. They
    // must not change the values or call back once the dialog has ended.
    if (HasEnded())
        return;
    // Stored before the callback, so that yds_get_tile called from within it gives the new value.
    tile.value = std::move(value);
    if (onAction)
        onAction({tile.action, tile.value, reason});
    if (tile.endsWith) {
        m_status = *tile.endsWith;
        EndDialog(IDOK);
    }
}

int yds_start_dialog(YdsDialog* dialog)
{
    const int result = dialog ? dialog->DoModal() : CDialog::kNotCreated;
    if (result == CDialog::kNotCreated)
        return kYdsNotStarted;
    // The status is taken and reset, so a later start does not inherit it. A tile with endsWith 5
    // gives 5 once; an IDOK that came without such a tile counts as cancelled.
    return result == IDOK ? std::exchange(dialog->m_status, kYdsCancelled) : kYdsCancelled;
}

void yds_set_tile(YdsDialog* dialog, CStringView key, CStringView value)
{
    if (YdsTile* tile = YdsDialog::Find(dialog, key)) {
        tile->value = value;
        dialog->Show(*tile);
    }
}

CString yds_get_tile(YdsDialog* dialog, CStringView key)
{
    const YdsTile* tile = YdsDialog::Find(dialog, key);
    return tile ? tile->value : CString();
}

void yds_mode_tile(YdsDialog* dialog, CStringView key, YdsTileMode mode)
{
    YdsTile* tile = YdsDialog::Find(dialog, key);
    if (!tile)
        return;
    // Moving the focus leaves the enabled state alone. The other two modes store it in the tile,
    // so it also holds at the next start.
    if (mode == YdsTileMode::FocusAndSelect) {
        dialog->GotoDlgCtrl(dialog->ControlOf(key));
    } else {
        tile->enabled = mode == YdsTileMode::Enable;
        dialog->EnableDlgItem(dialog->ControlOf(key), tile->enabled);
    }
}

void yds_set_list(YdsDialog* dialog, CStringView key, std::vector<CString> entries)
{
    if (YdsTile* tile = YdsDialog::Find(dialog, key)) {
        tile->entries = std::move(entries);
        // The stored index is applied to the new entries as well; set the value too if it should
        // point elsewhere.
        dialog->Show(*tile);
    }
}
