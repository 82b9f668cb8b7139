/*
 * Lets the user tick the columns that make up the key of a link template, and stores the template
 * on OK. FillColumnList reads the columns from the data source and ticks those that the model
 * uses; each change of a tick then decides whether OK is enabled. The list box keeps a column
 * description for each entry, from which it paints type and size and turns ticks back into key
 * columns. If the columns cannot be read, the dialog closes as cancelled.
 */
#include "links/templates/key_columns_dialog.h"

#include "engine/sources/database_system.h"
#include "engine/upi.h"
#include "host/api/application.h"
#include "links/templates/table_columns.h"
#include "res/dialogs/key_columns.h"
#include "res/strings/templates.h"
#include "shell/messages.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kItemHeight = 15;
// In characters.
constexpr int kUsualNameWidth = 32;
// Applies when some name is longer than the usual width; otherwise the type starts right at that
// width.
constexpr int kLongNameGap = 5;
constexpr int kTypeWidth = 20;
// Room for each character of a long name, in pixels, which leaves enough for the type and the size.
constexpr int kExtentPerCharacter = 14;

constexpr size_t kManyKeyColumns = 3;

} // namespace

CColDscListBox::CColDscListBox() : m_nNameWidth(kUsualNameWidth)
{
    SetOwnerDraw(kItemHeight);
}

void CColDscListBox::AddColumn(const CQelColDsc& column, bool ticked)
{
    // Entry i and m_columns[i] must describe the same column, since painting and TickedColumns
    // both go by the index. Entries therefore have to stay in the order in which they were added.
    m_columns.push_back(column);
    SetCheck(AddString(column.getName()), ticked);
    m_nNameWidth = std::max(m_nNameWidth, static_cast<int>(column.getName().size()));
    // A longest name of 40 characters gives an extent of 560 pixels; up to 32 characters no extent
    // is set.
    if (m_nNameWidth > kUsualNameWidth)
        SetHorizontalExtent(kExtentPerCharacter * m_nNameWidth);
}

CQelLDsc CColDscListBox::TickedColumns() const
{
    // The result follows the order of the list, not the order in which the user ticked.
    CQelLDsc ticked;
    for (int index = 0; index < GetCount(); ++index) {
        if (GetCheck(index))
            ticked.push_back(m_columns[index]);
    }
    return ticked;
}

void CColDscListBox::DrawItem(CPainter& painter, const DrawItemInfo& item)
{
    const CQorColumn column = m_columns[item.item].toQorColDsc();
    const auto drawAt = [&](int characters, CStringView text) {
        CRect rect = item.rect;
        rect.left += characters * painter.AverageCharWidth();
        painter.DrawText(rect, text, item.textColor);
    };
    // The tab depends on the longest name in the whole list, so all rows align. With a longest
    // name of 40, the type starts at character 45 and the size at 65; with names up to 32, they
    // start at 32 and 52.
    const int tab = m_nNameWidth > kUsualNameWidth ? m_nNameWidth + kLongNameGap : m_nNameWidth;
    drawAt(0, column.Name().Body());
    drawAt(tab, ColumnTypeText(*column.getData()));
    drawAt(tab + kTypeWidth, ColumnSizeText(*column.getData()));
}

clt::clt(const CQelPath& table, const CQelLTable* model, CString name, YkApDocument* document)
    : CYkUiDialog(IDD_KEY_COLUMNS, ykedGetKrvnFrame()), m_table(table.getTablePath()),
      m_modelKeys(model ? model->getColDsc() : CQelLDsc()), m_strName(std::move(name)), m_pDocument(document)
{
    MapCommand(IDC_KEYS_HELP, [this] { OnDialogHelp(); });
    m_listColumns.onSelChange = [this] { OnTicksChanged(); };
}

void clt::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_KEYS_COLUMNS, m_listColumns);
}

bool clt::OnInitDialog()
{
    SetDialogName(u"link_template_dialog");
    SetContextHelpPrefix(u"CONN");
    CYkUiDialog::OnInitDialog();

    SetDlgItemText(IDC_KEYS_PATH, m_table.getShownPath(kQelTableName));
    SetDlgItemText(IDC_KEYS_TABLE, m_table.getName(kQelTableName));
    SetDlgItemText(IDC_KEYS_NAME, m_strName);
    // The first call sets the state of OK for the keys that start out ticked, before the user has
    // changed anything.
    if (FillColumnList())
        OnTicksChanged();
    else
        EndDialog(IDCANCEL);
    return true;
}

bool clt::FillColumnList()
{
    // The steps build on each other: a connection, then the table's presence, then its columns.
    // Each failure has its own message, and Warn supplies the false to return.
    if (!CQelObj::getDb().connectedSession(m_table))
        return Warn(IDS_KEYS_CANNOT_CONNECT);
    if (!CQelObj::getDb().checkList(m_table, kQelTableName))
        return Warn(IDS_KEYS_TABLE_MISSING);
    const auto columns = ReadTemplateColumns(m_table);
    if (!columns)
        return Warn(IDS_KEYS_CANNOT_OPEN_TABLE);

    for (const CQelColDsc& column : *columns)
        m_listColumns.AddColumn(column, QelIsKeyColumn(column, *columns, m_modelKeys));
    return true;
}

void clt::OnTicksChanged()
{
    const size_t ticked = m_listColumns.TickedColumns().size();
    EnableDlgItem(IDOK, ticked > 0);
    // The flag is used up only once the count reaches three, because the exchange stands behind
    // the comparison. The warning thus comes at most once per dialog, possibly right at opening if
    // the model has three keys.
    if (ticked >= kManyKeyColumns && std::exchange(m_bWarnOnce, false))
        Warn(IDS_MANY_KEY_COLUMNS);
}

void clt::OnOK()
{
    // Whether the name exists is looked up at the moment of storing, which selects between two
    // functions that take the same arguments.
    const auto store = qelUpiLpnDsc(m_strName, m_pDocument) ? qelUpiLpnUpdate : qelUpiLpnCreate;
    // Warn runs only if storing failed, and its false becomes the result. The dialog closes in
    // either case, so the user gets no second try in it.
    const bool stored =
        store(m_strName, m_table, m_listColumns.TickedColumns(), m_pDocument) || Warn(IDS_LINK_TEMPLATE_NOT_STORED);
    EndDialog(stored ? IDOK : IDCANCEL);
}

// Answers false, for the caller to pass on.
bool clt::Warn(int messageId)
{
    JexDlgMessageBox(this, messageId, kDefaultCaption, MB_ICONEXCLAMATION);
    return false;
}
