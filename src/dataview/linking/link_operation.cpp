/*
 * Makes links, with or without labels, between the selected grid rows and objects of the drawing.
 * Each operation first collects its input into m_rows, and where objects are picked into
 * m_objects, then hands InTransaction a function that does the making. All links pass through
 * MakeLink, which notes its successes in Row::linked and m_linkedObjects. After the commit, Finish
 * builds the message, the marks and the script results from these notes.
 */
#include "dataview/linking/link_operation.h"

#include "dataview/frame/rows_frame.h"
#include "dataview/linking/marks.h"
#include "dataview/rows/rows_view.h"
#include "engine/links/link_system.h"
#include "engine/system.h"
#include "engine/upi.h"
#include "platform/base/resources.h"
#include "res/strings/linking.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"

namespace {

void LogInternalLinkError()
{
    JexDlgMessageBox(nullptr, IDS_INTERNAL_LINK_ERROR);
}

// The two functions answer with the id of a message.
int WhyNotLinked(YkDbObjectId object)
{
    return CQelObj::getDwg().isUpdatable(object) ? IDS_OBJECT_NOT_LINKED : IDS_OBJECT_NOT_UPDATABLE;
}

// The first reason that applies is the one reported. An empty answer guarantees that there is a
// start point, and LabelObject relies on that.
std::optional<int> LabelRefusal(YkDbObjectId object, bool hasStartPoint)
{
    if (!CQelObj::getDwg().isUpdatable(object))
        return IDS_OBJECT_NOT_UPDATABLE;
    if (CQelObj::getL().isLeaderLinkComponent(object))
        return IDS_OBJECT_IS_PART_OF_LABEL;
    if (!hasStartPoint)
        return IDS_OBJECT_HAS_NO_START_POINT;
    return std::nullopt;
}

} // namespace

LinkOperation::LinkOperation(CJexRowsView& view, CString linkTemplate, std::optional<CString> labelTemplate)
    : m_view(view), m_grid(view.GetGridViewControl()), m_bracket(view), m_strLinkTemplate(std::move(linkTemplate)),
      m_labelTemplateName(std::move(labelTemplate))
{
}

void LinkOperation::QelMakeLinkToObjects()
{
    if (!PickObjects() || !ReadRows())
        return;
    const auto linkAll = [this] {
        const JexHourGlass wait;
        for (size_t position = 0; position < m_objects.size(); ++position)
            LinkObject(position);
        // Skipped objects are no failure: the links that could be made are committed.
        return true;
    };
    InTransaction(linkAll, IDS_ROWS_LINKED);
}

void LinkOperation::QelMakeLabelToObjects()
{
    if (!PickObjects() || !ReadRows())
        return;
    // Each pair of row and object gets a label of its own, so 2 rows and 3 objects lead to 6 calls
    // of LabelObject.
    const auto labelAll = [this] {
        const JexHourGlass wait;
        for (Row& row : m_rows) {
            for (size_t position = 0; position < m_objects.size(); ++position)
                LabelObject(row, position);
        }
        return true;
    };
    InTransaction(labelAll, IDS_ROWS_LINKED);
}

void LinkOperation::QelMakeFSLabel()
{
    if (!ReadRows())
        return;
    // all_of stops at the first row whose label is not placed. The false answer then keeps
    // InTransaction from committing, which takes back the labels of the earlier rows too.
    const auto placeAll = [this] { return std::ranges::all_of(m_rows, [this](Row& row) { return PlaceLabel(row); }); };
    InTransaction(placeAll, IDS_LABELS_PLACED);
}

bool LinkOperation::PickObjects()
{
    if (!m_bracket.BeginKrvnCommand(!m_view.Host().IsSelectionSetInDrawing()))
        return false;
    // A cancelled pick and an empty one are treated alike: both end the operation before any row
    // is read.
    m_objects = m_bracket.SelectObjects().value_or(YkDbObjectIdArray());
    return !m_objects.empty();
}

bool LinkOperation::ReadRows()
{
    // A key that was typed during the pick names no row until it is written.
    if (!m_view.Editor().ValidateRow() || !m_view.Host().CanGoOn())
        return false;
    auto keys = RowKeyReader::QelGetLinkPathDesc(m_grid, m_strLinkTemplate, m_view.GetDataView().GetKrvnDocument());
    // Left empty when the keys are missing, so that the one test below covers both failures.
    const auto labelColumns = keys ? FindLabelColumns() : std::nullopt;
    // The user may have selected other rows during the pick.
    if (!labelColumns || !CanLinkToCurrentSelection(m_grid))
        return false;

    const JexHourGlass wait;
    for (const int row : GetSelectionForLinking(m_grid)) {
        auto key = keys->Read(row);
        CQelStringPack labelValues = ReadLabelValues(row, *labelColumns);
        if (!m_view.Host().CanGoOn())
            return false;
        // A row with an unreadable key is reported and dropped, and the others go on. If all are
        // dropped the result is still true: the transaction runs without making links, and Finish
        // reports no success to scripts.
        if (key)
            m_rows.push_back({row, std::move(*key), std::move(labelValues)});
        else
            DropRow(row, keys->RefusedColumn());
    }
    return true;
}

// None for plain links; nothing after a failure.
std::optional<std::vector<int>> LinkOperation::FindLabelColumns()
{
    // An empty list is a success here and gives each row an empty set of label values. Only
    // nullopt stands for failure.
    if (!m_labelTemplateName)
        return std::vector<int>();
    m_pLabelTemplate = qelUpiLabelDsc(*m_labelTemplateName, m_view.GetDataView().GetKrvnDocument());
    if (!m_pLabelTemplate) {
        LogInternalLinkError();
        return std::nullopt;
    }
    return QelGetGridColumns(m_grid, m_pLabelTemplate->getDaCols().texts(), IDS_LABEL_COLUMN_NOT_SHOWN);
}

CQelStringPack LinkOperation::ReadLabelValues(int row, const std::vector<int>& columns) const
{
    CQelStringPack values;
    for (const int column : columns) {
        const std::optional<CString> whole = m_grid.FullValue({row, column});
        values.append(whole ? *whole : m_grid.GetValueRowCol(row, column));
    }
    return values;
}

void LinkOperation::MsgLinkError(int messageId, int row, int column) const
{
    CJexRowsFrame::SetMessageText(FormatString(messageId, m_grid.ToUserRow(row), m_grid.ToUserCol(column)));
}

void LinkOperation::DropRow(int row, int refusedColumn)
{
    MsgLinkError(IDS_KEY_VALUE_REFUSED, row, refusedColumn);
    // MarkLinkedRecords goes by the selection, so a refused row has to leave it or it would be
    // marked as linked.
    m_grid.SelectRange(row, row, false);
}

void LinkOperation::InTransaction(const std::function<bool()>& makeLinks, int summaryId)
{
    QelTransaction transaction;
    // Returning without Commit gives up the whole step. No message is needed, since PlaceLabel has
    // reported an error itself and a cancelled point is the user's own choice. If the transaction
    // did not open, makeLinks is not called and the error below is shown.
    if (transaction.IsOpen() && !makeLinks())
        return;
    if (transaction.IsOpen())
        KeepMarksForUndo(m_view); // the marks that Finish sets are part of the step
    if (transaction.IsOpen() && transaction.Commit())
        Finish(summaryId);
    else
        LogInternalLinkError();
}

void LinkOperation::Finish(int summaryId)
{
    // Counts the rows that got at least one link, which can be fewer than the rows read.
    const int rowsUsed = static_cast<int>(std::ranges::count(m_rows, true, &Row::linked));
    if (rowsUsed > 0) {
        CJexRowsFrame::SetMessageText(FormatString(summaryId, rowsUsed, m_linkedObjects.length()));
        // Has to come before SelectNextRow, which moves the selection that the marks are taken
        // from.
        MarkLinkedRecords(m_grid);
        // So that the next link can follow at once.
        if (m_rows.size() == 1)
            m_grid.SelectNextRow(m_rows.front().index);
    }
    SetScriptResults(rowsUsed > 0, rowsUsed, m_linkedObjects.length());
    m_bracket.CompleteKrvnCommand(true);
}

void LinkOperation::LinkObject(size_t position)
{
    const YkDbObjectId object = m_objects[position];
    // Components of a label are turned away before any link is tried. Otherwise the first row
    // whose link fails ends the work on this object, so it is reported once and not for each row.
    if (CQelObj::getL().isLeaderLinkComponent(object))
        SkipObject(position, IDS_OBJECT_IS_PART_OF_LABEL);
    else if (!std::ranges::all_of(m_rows, [&](Row& row) { return MakeLink(row, EQelLinkType::Object, object); }))
        SkipObject(position, WhyNotLinked(object));
}

void LinkOperation::LabelObject(Row& row, size_t position)
{
    const YkDbObjectId object = m_objects[position];
    const std::optional<YkGePoint> start = CQelLabelProps::getStartPoint(object);
    if (const auto refusal = LabelRefusal(object, start.has_value())) {
        SkipObject(position, *refusal);
        return;
    }
    // The label comes first because the link stores its id. The start point is known to exist, as
    // LabelRefusal has turned away objects without one.
    const YkDbObjectId label = CQelObj::getDwg().makeLabel(row.labelValues, *start, *m_pLabelTemplate, true);
    if (!MakeLink(row, EQelLinkType::AttachedLabel, object, label))
        SkipObject(position, WhyNotLinked(object));
}

bool LinkOperation::PlaceLabel(Row& row)
{
    // With several rows, the prompt shows the row's first label value, so that the user can tell
    // whose point is wanted.
    const CString prompt = m_rows.size() == 1 ? LoadString(IDS_PROMPT_LABEL_POINT)
                                              : FormatString(IDS_PROMPT_LABEL_POINT_OF_ROW, row.labelValues.get(0));
    const auto point = m_bracket.BeginKrvnCommand(true) ? m_bracket.GetPoint(prompt) : std::nullopt;
    if (!point)
        return false;
    const YkDbObjectId label = CQelObj::getDwg().makeLabel(row.labelValues, *point, *m_pLabelTemplate, false);
    // The label itself is the linked object here, so no attached label is passed.
    if (MakeLink(row, EQelLinkType::FreeLabel, label))
        return true;
    LogInternalLinkError();
    return false;
}

bool LinkOperation::MakeLink(Row& row, EQelLinkType type, YkDbObjectId object, YkDbObjectId attachedLabel)
{
    CQelLLink link;
    link.init(type);
    link.setDbId(object);
    link.setLeaderId(attachedLabel);
    link.setKey(row.key);
    // Set by FindLabelColumns for the two label operations; plain links carry no label definition.
    if (m_pLabelTemplate)
        link.setDaDsc(*m_pLabelTemplate);
    if (!link.make())
        return false;
    // Noted only after make has succeeded, because Finish counts rows and objects from these
    // notes.
    row.linked = true;
    m_linkedObjects.add(object);
    return true;
}

void LinkOperation::SkipObject(size_t position, int messageId) const
{
    // Positions count from 0 but are shown from 1: position 0 of 5 objects reads as 1 of 5.
    CJexRowsFrame::SetMessageText(FormatString(messageId, position + 1, m_objects.size()));
}
