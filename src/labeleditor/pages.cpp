/*
 * Fills the text page and the look page from the shared label properties and checks the entries
 * when they are stored back. Store returns the control and the message of the first bad entry, or
 * nothing when the page is accepted. Text, numbers and the leader box stay in their controls until
 * then, whereas a chosen colour goes into the properties at once.
 */
#include "labeleditor/pages.h"

#include "platform/base/resources.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/dialogs/choosers.h"
#include "platform/ui/painter.h"
#include "res/dialogs/label_editor_look.h"
#include "res/dialogs/label_editor_text.h"
#include "res/strings/label_editor.h"

#include <cmath>

CLabelTextPage::CLabelTextPage(CQelLabelProps& properties, const CQelStringPack& columns)
    : CLabelPage(IDD_LABEL_EDITOR_TEXT, properties), m_columns(columns)
{
    MapCommand(IDC_LABEL_EDITOR_ADD, [this] { OnAddColumn(); });
}

bool CLabelTextPage::OnInitDialog()
{
    CLabelPage::OnInitDialog();
    auto& list = Item<CListBox>(IDC_LABEL_EDITOR_COLUMNS);
    for (const CString& column : m_columns.texts())
        list.AddString(column);
    // Preselects the first column, so that the add button works without a click in the list.
    list.SetCurSel(0);
    list.onDblClk = [this] { OnAddColumn(); };
    auto& text = Item<CEdit>(IDC_LABEL_EDITOR_TEXT);
    text.SetWindowText(m_properties.text);
    // Puts the caret at the end, so that a column added straight away follows the existing text.
    text.SetSel(CEdit::kEnd, CEdit::kEnd);
    return true;
}

// At the caret. Right behind another column it starts a new line, since two values would run together.
void CLabelTextPage::OnAddColumn()
{
    const CString column = Item<CListBox>(IDC_LABEL_EDITOR_COLUMNS).GetSelectedText();
    if (column.empty())
        return;
    auto& text = Item<CEdit>(IDC_LABEL_EDITOR_TEXT);
    // Only the text before the selection counts, since ReplaceSel overwrites the selection itself.
    // The test looks for a closing bracket: behind "Size (mm)" the column goes on a new line,
    // behind "Size: " it stays on the same one.
    const CString before = text.GetWindowText().substr(0, static_cast<size_t>(text.GetSel().start));
    text.ReplaceSel((before.ends_with(u')') ? u"\n" : u"") + CQelLabelProps::FieldReference(column));
    text.SetFocus();
}

// Trimming serves the test alone: text of nothing but blanks is refused, while accepted text keeps
// its outer blanks.
std::optional<LabelInputError> CLabelTextPage::Store()
{
    m_properties.text = Item<CEdit>(IDC_LABEL_EDITOR_TEXT).GetWindowText();
    if (Trim(m_properties.text).empty())
        return LabelInputError{IDC_LABEL_EDITOR_TEXT, IDS_LABEL_EDITOR_NO_TEXT};
    return std::nullopt;
}

CLabelLookPage::CLabelLookPage(CQelLabelProps& properties) : CLabelPage(IDD_LABEL_EDITOR_LOOK, properties)
{
    MapCommand(IDC_LABEL_EDITOR_COLOR, [this] { OnChooseColor(); });
}

bool CLabelLookPage::OnInitDialog()
{
    CLabelPage::OnInitDialog();
    SetDlgItemText(IDC_LABEL_EDITOR_HEIGHT, QorValueText(m_properties.height));
    SetDlgItemText(IDC_LABEL_EDITOR_OFFSET_X, QorValueText(m_properties.offset.x));
    SetDlgItemText(IDC_LABEL_EDITOR_OFFSET_Y, QorValueText(m_properties.offset.y));
    CheckDlgButton(IDC_LABEL_EDITOR_LEADER, m_properties.leader);
    ShowColor();
    return true;
}

void CLabelLookPage::OnChooseColor()
{
    // When the chooser returns no colour, the present one is kept.
    m_properties.color = ChoosePaletteColor(this, m_properties.color).value_or(m_properties.color);
    ShowColor();
}

void CLabelLookPage::ShowColor()
{
    auto& button = Item<CButton>(IDC_LABEL_EDITOR_COLOR);
    button.SetWindowText(FormatString(IDS_LABEL_EDITOR_COLOR, m_properties.color));
    button.SetSwatch(PaletteColor(m_properties.color));
}

// Gives nullopt for text that does not convert to a real number, and also for infinity and NaN,
// which would otherwise pass as numbers.
std::optional<double> CLabelLookPage::ReadNumber(int control)
{
    const auto value = QorConvert(GetDlgItemText(control), DBTYPE_R8);
    const auto* real = value ? std::get_if<QorReal>(&*value) : nullptr;
    return real && std::isfinite(real->number) ? std::optional(real->number) : std::nullopt;
}

// All three numbers are read and checked before the first is written, so a refused entry leaves
// height, offset and leader as they were.
std::optional<LabelInputError> CLabelLookPage::Store()
{
    const auto height = ReadNumber(IDC_LABEL_EDITOR_HEIGHT);
    const auto x = ReadNumber(IDC_LABEL_EDITOR_OFFSET_X);
    const auto y = ReadNumber(IDC_LABEL_EDITOR_OFFSET_Y);
    // A height of 0 is refused, whereas the offsets may be zero or negative.
    if (!height || *height <= 0)
        return LabelInputError{IDC_LABEL_EDITOR_HEIGHT, IDS_LABEL_EDITOR_BAD_HEIGHT};
    // With both offsets bad, X is reported first; Y is named only when X could be read.
    if (!x || !y)
        return LabelInputError{x ? IDC_LABEL_EDITOR_OFFSET_Y : IDC_LABEL_EDITOR_OFFSET_X, IDS_LABEL_EDITOR_BAD_OFFSET};
    m_properties.height = *height;
    m_properties.offset = {*x, *y};
    m_properties.leader = IsDlgButtonChecked(IDC_LABEL_EDITOR_LEADER);
    return std::nullopt;
}
