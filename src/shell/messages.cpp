/*
 * Builds the text of message boxes from string resources and shows them. JexDlgMessageBoxList is
 * where the boxes are made: it loads and fills the string, cuts it to a length that fits, and
 * picks the caption. The SQL diagnostics are first gathered into one report, a block for each
 * condition, which then goes through the same path as any other message and is cut in the same
 * way.
 */
#include "shell/messages.h"

#include "res/strings/common.h"
#include "shell/resource_scope.h"
#include "sqlsupport/sql_object.h"

namespace {

// Keeps a box that quotes a very long statement on the screen.
constexpr size_t kLongestMessage = 2047;

// The order here and in kStringItems is the order of the lines in the report, numeric items first.
constexpr std::pair<QorDiagItem, CStringView> kNumericItems[] = {
    {kQorDiagConditionNumber, u"Condition Number"},
    {kQorDiagMessageLength, u"Message Length"},
    {kQorDiagMessageOctetLength, u"Message Octet Length"},
};

constexpr std::pair<QorDiagItem, CStringView> kStringItems[] = {
    {kQorDiagConditionStrings, u"Condition Strings"},
    {kQorDiagReturnedSqlState, u"Returned SQLSTATE"},
    {kQorDiagClassOrigin, u"Class Origin"},
    {kQorDiagSubclassOrigin, u"Sub Class Origin"},
    {kQorDiagServerName, u"Server Name"},
    {kQorDiagConnectionName, u"Connection Name"},
    {kQorDiagConstraintCatalog, u"Constraint Catalog"},
    {kQorDiagConstraintSchema, u"Constraint Schema"},
    {kQorDiagConstraintName, u"Constraint Name"},
    {kQorDiagCatalogName, u"Catalog Name"},
    {kQorDiagSchemaName, u"Schema Name"},
    {kQorDiagTableName, u"Table Name"},
    {kQorDiagColumnName, u"Column Name"},
    {kQorDiagCursorName, u"Cursor Name"},
    {kQorDiagMessageText, u"Message Text"},
    {kQorDiagInterface, u"Interface"},
};

CString DescribeCondition(const CQorSQLObject& object, int index)
{
    // The widths match the heading in JexShowSqlDiagnostics: 8 characters for the code, 8 for the
    // state, then a space. Code -204 with state 42S02 puts the state at column 8 and the message
    // at column 17, counted from 0.
    CString text =
        Format(u"\n%-8d%-8s %s", object.GetDiagErr(index), object.GetDiagSQLSTATE(index), object.GetDiagErrMsg(index));
    for (const auto& [item, label] : kNumericItems) {
        // An item for which the object has no value gets no line, instead of an empty one.
        if (const auto value = object.GetDiagNumericItem(index, item))
            text += Format(u"\n%s: %ld", label, *value);
    }
    for (const auto& [item, label] : kStringItems) {
        if (const auto value = object.GetDiagStringItem(index, item))
            text += Format(u"\n%s: %s", label, *value);
    }
    return text + u'\n';
}

} // namespace

int JexDlgMessageBoxList(CWnd* parent, int messageId, int captionId, unsigned style,
                         std::initializer_list<FormatArgument> arguments)
{
    // Has to precede the first LoadString, and lasts until the box is closed.
    const CTemporaryResourceOverride resources;
    CString text = FormatList(LoadString(messageId), arguments);
    if (text.size() > kLongestMessage) {
        // A character of two code units is kept whole or left out.
        const bool splitsPair = text[kLongestMessage - 1] >= 0xD800 && text[kLongestMessage - 1] < 0xDC00;
        // If the unit at index 2046 is the first half of a pair, such as 0xD83D, 2046 units are
        // kept, otherwise 2047.
        text.resize(kLongestMessage - (splitsPair ? 1 : 0));
    }
    return MessageBox(parent, text, LoadString(captionId == kDefaultCaption ? IDS_PRODUCT_NAME : captionId), style);
}

void JexShowSqlDiagnostics(CWnd* parent, const CQorSQLObject& object, int statementNumber)
{
    // Needed besides the one in JexDlgMessageBoxList, because FormatString loads its string before
    // that one exists.
    const CTemporaryResourceOverride resources;
    CString report = statementNumber > 0 ? FormatString(IDS_STATEMENT_NUMBER_FAILED, statementNumber) : CString();
    report += u"\nCODE    SQLSTATE MESSAGE";
    for (int index = 0; index < object.GetDiagCount(); ++index)
        report += DescribeCondition(object, index);
    // The report is passed as an argument and not as the format, so a percent sign in a message is
    // plain text. With no conditions the box shows just the heading.
    JexDlgMessageBox(parent, IDS_SQL_DIAGNOSTICS, IDS_SQL_ERROR_CAPTION, MB_OK, report);
}
