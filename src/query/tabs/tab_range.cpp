#include "query/tabs/tab_range.h"

#include "query/criteria/hand_over.h"
#include "query/criteria/operators.h"
#include "query/criteria/parse_back.h"
#include "query/criteria/sql_generator.h"
#include "query/dialogs/dlg_base.h"
#include "res/dialogs/query_range_tab.h"

CJexTabRange::CJexTabRange(CJexDlgBase& mainDialog)
    : CJexTabSingleField(mainDialog, JexQueryTab::Range, IDD_QUERY_RANGE_TAB, u"Range_Tab",
                         u"RangeQueryTab_QueryEditor")
{
    m_fromEdit.onChange = m_toEdit.onChange = [this] { OnCriterionEdited(); };
    MapCommand(IDC_RANGE_LOOK_UP_FROM, [this] { OnLookupFrom(); });
    MapCommand(IDC_RANGE_LOOK_UP_TO, [this] { OnLookupTo(); });
}

void CJexTabRange::DoDataExchange(CDataExchange& dx)
{
    CJexTabSingleField::DoDataExchange(dx);
    DDX_Control(dx, IDC_RANGE_FROM, m_fromEdit);
    DDX_Control(dx, IDC_RANGE_TO, m_toEdit);
}

bool CJexTabRange::LoadQuery(const CString& sql)
{
    const auto criterion = ParseBackRange(sql, m_mainDialog.CurrentTable(), m_mainDialog.Columns());
    if (!criterion)
        return false;
    SelectField(criterion->field);
    m_fromEdit.SetWindowText(criterion->from);
    m_toEdit.SetWindowText(criterion->to);
    return true;
}

void CJexTabRange::HideCriteriaControls(bool hide)
{
    ShowControls({IDC_QUERY_FIELDS_LABEL, IDC_RANGE_FROM_LABEL, IDC_RANGE_TO_LABEL, IDC_QUERY_FIELDS, IDC_RANGE_FROM,
                  IDC_RANGE_TO, IDC_RANGE_LOOK_UP_FROM, IDC_RANGE_LOOK_UP_TO},
                 !hide);
    ShowNotTakenLine(!hide);
}

// The parentheses hold the range together; the Query Builder takes them as one group.
std::vector<JexBuilderRow> CJexTabRange::BuilderRows() const
{
    const JexRangeCriterion range = Criterion();
    std::vector<JexBuilderRow> rows;
    for (const auto& [word, limit] : {std::pair(u">=", range.from), std::pair(u"<=", range.to)}) {
        if (!IsOpenBound(limit))
            rows.push_back({.field = range.field, .op = FindOperatorText(word), .value = limit});
    }
    if (rows.empty())
        return rows;
    if (rows.size() == 2)
        rows.front().connector = kConnectorAnd;
    rows.front().opening = u"(";
    rows.back().closing = u")";
    return rows;
}

bool CJexTabRange::ShowRows(std::span<const JexBuilderRow> rows)
{
    const auto range = RangeCriterionOf(rows);
    if (!range)
        return false;
    m_fromEdit.SetWindowText(range->from);
    m_toEdit.SetWindowText(range->to);
    return true;
}

CString CJexTabRange::BuildSql(CJexValueFormatter& formatter) const
{
    return BuildSimpleQuery(m_mainDialog.CurrentTable(), Criterion(), formatter);
}
