#include "platform/provider/drivers/sqlite/sqlite_dialect.h"

#include "platform/provider/drivers/db_error.h"
#include "platform/sqldata/value.h"
#include "platform/sqlparser/tokenizer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kLongestPlainChain = 100;

struct Edit {
    SqlRange range;
    CString replacement;
};

std::optional<DBTYPE> LiteralType(const SqlToken& keyword)
{
    if (keyword.Is(u"DATE"))
        return DBTYPE_DBDATE;
    if (keyword.Is(u"TIME"))
        return DBTYPE_DBTIME;
    if (keyword.Is(u"TIMESTAMP"))
        return DBTYPE_DBTIMESTAMP;
    return std::nullopt;
}

void RewriteDateLiterals(std::span<const SqlToken> tokens, std::vector<Edit>& edits)
{
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const auto type = tokens[i].kind == SqlTokenKind::String ? LiteralType(tokens[i - 1]) : std::nullopt;
        if (!type)
            continue;
        const std::optional<QorValue> value = QorConvert(tokens[i].Value(), *type);
        if (!value)
            throw DbError(DB_E_ERRORSINCOMMAND, "22007", CString(tokens[i].text) + u" is not a valid date or time.");
        edits.push_back({{tokens[i - 1].range.begin, tokens[i].range.end}, Quoted(QorValueText(*value), u'\'')});
    }
}

// Whether the ORs before and after this token belong to different conditions.
bool SeparatesConditions(const SqlToken& token)
{
    constexpr CStringView kSeparators[] = {u",",     u";",      u"SELECT", u"FROM", u"JOIN", u"ON",   u"WHERE",
                                           u"GROUP", u"HAVING", u"ORDER",  u"SET",  u"WHEN", u"THEN", u"ELSE"};
    return std::ranges::any_of(kSeparators, [&token](CStringView word) { return token.Is(word); });
}

// Only the operands between two ORs are put in parentheses: their ends are known without parsing, in any statement.
void GroupChain(std::span<const SqlRange> ors, std::vector<Edit>& edits)
{
    if (ors.size() <= kLongestPlainChain)
        return;
    const auto groupSize = static_cast<std::size_t>(std::sqrt(ors.size()));
    for (std::size_t i = 0; i + groupSize < ors.size(); i += groupSize) {
        edits.push_back({{ors[i].end, ors[i].end}, u" ("});
        edits.push_back({{ors[i + groupSize].begin, ors[i + groupSize].begin}, u") "});
    }
}

void GroupLongChains(std::span<const SqlToken> tokens, std::vector<Edit>& edits)
{
    std::vector<std::vector<SqlRange>> chains(1); // one for each parenthesis or CASE that is open
    const SqlToken* previous = nullptr;
    for (const SqlToken& token : tokens) {
        const bool isDistinctFrom = previous && previous->Is(u"DISTINCT") && token.Is(u"FROM");
        previous = &token;
        if (token.Is(u"OR")) {
            chains.back().push_back(token.range);
        } else if (token.Is(u"(") || token.Is(u"CASE")) {
            chains.emplace_back();
        } else if ((token.Is(u")") || token.Is(u"END")) && chains.size() > 1) {
            GroupChain(chains.back(), edits);
            chains.pop_back();
        } else if (!chains.back().empty() && !isDistinctFrom && SeparatesConditions(token)) {
            GroupChain(std::exchange(chains.back(), {}), edits);
        }
    }
    GroupChain(chains.back(), edits);
}

} // namespace

CString ToSqliteDialect(CStringView sql)
{
    const std::vector<SqlToken> tokens = TokenizeSql(sql);
    std::vector<Edit> edits;
    GroupLongChains(tokens, edits);
    RewriteDateLiterals(tokens, edits);
    std::ranges::stable_sort(edits, {}, [](const Edit& edit) { return edit.range.begin; });

    CString rewritten;
    std::size_t done = 0;
    for (const Edit& edit : edits) {
        rewritten.append(sql.substr(done, edit.range.begin - done)).append(edit.replacement);
        done = edit.range.end;
    }
    return rewritten.append(sql.substr(done));
}
