/*
 * Translates the text of a column's declaration and default into the fields of its column info.
 * ApplyDeclaredType looks up the leading type name, lets ApplyType set what follows from the type
 * alone, then refines it with the numbers in parentheses. ApplyDefault works separately, telling
 * constants from expressions that the database must evaluate.
 */
#include "platform/provider/drivers/declared_type.h"

#include "platform/sqlparser/tokenizer.h"

#include <algorithm>
#include <map>

namespace {

const std::map<CStringView, DBTYPE, LessNoCase> kTypesByName = {
    {u"smallint", DBTYPE_I2},
    {u"int", DBTYPE_I4},
    {u"integer", DBTYPE_I4},
    {u"bigint", DBTYPE_I8},
    {u"real", DBTYPE_R8},
    {u"float", DBTYPE_R8},
    {u"double", DBTYPE_R8},
    {u"numeric", DBTYPE_NUMERIC},
    {u"decimal", DBTYPE_NUMERIC},
    {u"bool", DBTYPE_BOOL},
    {u"boolean", DBTYPE_BOOL},
    {u"char", DBTYPE_WSTR},
    {u"character", DBTYPE_WSTR},
    {u"varchar", DBTYPE_WSTR},
    {u"nchar", DBTYPE_WSTR},
    {u"nvarchar", DBTYPE_WSTR},
    {u"text", DBTYPE_WSTR},
    {u"uuid", DBTYPE_GUID},
    {u"blob", DBTYPE_BYTES},
    {u"bytea", DBTYPE_BYTES},
    {u"binary", DBTYPE_BYTES},
    {u"varbinary", DBTYPE_BYTES},
    {u"date", DBTYPE_DBDATE},
    {u"time", DBTYPE_DBTIME},
    {u"datetime", DBTYPE_DBTIMESTAMP},
    {u"timestamp", DBTYPE_DBTIMESTAMP},
};

constexpr std::size_t kGuidLength = 36;

// The one or two numbers in parentheses; 0 for each that is missing.
std::pair<int, int> Arguments(CStringView declaration)
{
    const auto after = [declaration](char16_t mark) {
        const std::size_t at = declaration.find(mark);
        // NUMERIC(10,2) gives 10 and 2, VARCHAR(20) gives 20 and 0; a negative number counts as 0.
        return at == CStringView::npos ? 0 : std::max(0, LeadingInteger(declaration.substr(at + 1)));
    };
    return {after(u'('), after(u',')};
}

std::optional<CString> ConstantOf(CStringView expression)
{
    const std::vector<SqlToken> tokens = TokenizeSql(expression);
    if (tokens.empty())
        return std::nullopt;
    // 'abc'::text still counts as the constant abc, but 'a' || 'b' matches no case here and so is
    // no constant.
    const bool castFollows = tokens.size() > 1 && tokens[1].text == u"::";
    if (tokens[0].kind == SqlTokenKind::String && (tokens.size() == 1 || castFollows))
        return tokens[0].Value();
    if (EqualsNoCase(expression, u"true"))
        return u"1";
    if (EqualsNoCase(expression, u"false"))
        return u"0";
    if (QorDecimal::Parse(ToUtf8(expression)))
        return CString(expression);
    return std::nullopt;
}

} // namespace

void ApplyType(DBTYPE type, DBCOLUMNINFO& column)
{
    column.wType = type;
    if (type == DBTYPE_GUID)
        column.ulColumnSize = kGuidLength;
    if (type == DBTYPE_WSTR || type == DBTYPE_BYTES || type == DBTYPE_VARIANT)
        column.ulColumnSize = kQorUnboundedLength;
    if (type == DBTYPE_BYTES)
        column.dwFlags |= DBCOLUMNFLAGS_ISLONG;
}

bool ApplyDeclaredType(CStringView declaration, DBCOLUMNINFO& column)
{
    // Only the first word decides, so "double precision" is found as double. Arrays are refused
    // before the column is touched.
    const auto known = kTypesByName.find(declaration.substr(0, declaration.find_first_of(u" (")));
    if (known == kTypesByName.end() || declaration.ends_with(u"[]"))
        return false;

    const DBTYPE type = known->second;
    const auto [size, scale] = Arguments(declaration);
    ApplyType(type, column);
    // A scale above the precision, as in NUMERIC(2,5), leaves both fields as they were.
    if (type == DBTYPE_NUMERIC && scale <= size) {
        column.bPrecision = size;
        column.bScale = scale;
    } else if (type == DBTYPE_WSTR && size > 0) {
        column.ulColumnSize = size;
        // CHAR(5) is fixed; VARCHAR(5) and CHARACTER VARYING(5) contain "var", and TEXT(5) lacks
        // "char", so they are not.
        if (FindNoCase(declaration, u"var") == CString::npos && FindNoCase(declaration, u"char") != CString::npos)
            column.dwFlags |= DBCOLUMNFLAGS_ISFIXEDLENGTH;
    }
    return true;
}

void ApplyDefault(CStringView expression, TableColumn& column)
{
    // A null default is the same as none, and must not make the column automatic.
    if (expression.empty() || EqualsNoCase(expression, u"null") || StartsWithNoCase(expression, u"null::"))
        return;
    column.info.defaultValue = ConstantOf(expression);
    // Keeps a mark set earlier, such as for auto_increment, even when the default is a constant.
    column.automatic = column.automatic || !column.info.defaultValue;
}
