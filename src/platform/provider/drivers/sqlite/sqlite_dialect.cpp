#include "platform/provider/drivers/sqlite/sqlite_dialect.h"

#include "platform/provider/drivers/db_error.h"
#include "platform/sqldata/value.h"
#include "platform/sqlparser/tokenizer.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

bool IsComparison(const SqlToken& token)
{
    constexpr CStringView kOperators[] = {u"=", u"==", u"<>", u"!=", u"<", u"<=", u">", u">="};
    return token.kind == SqlTokenKind::Symbol &&
           std::ranges::any_of(kOperators, [&token](CStringView op) { return token.Is(op); });
}

// Where an operand of a comparison ends, on either side: the words and signs that bind less than a comparison.
bool EndsOperand(const SqlToken& token)
{
    constexpr CStringView kWords[] = {u"AND",   u"OR",    u"NOT",  u"WHERE",  u"ON",     u"HAVING",    u"WHEN",
                                      u"THEN",  u"ELSE",  u"END",  u"SELECT", u"SET",    u"CASE",      u"BETWEEN",
                                      u"IN",    u"IS",    u"LIKE", u"GLOB",   u"ESCAPE", u"FROM",      u"GROUP",
                                      u"ORDER", u"LIMIT", u"AS",   u"UNION",  u"EXCEPT", u"INTERSECT", u"VALUES"};
    if (token.kind == SqlTokenKind::Word)
        return std::ranges::any_of(kWords, [&token](CStringView word) { return token.Is(word); });
    return token.kind == SqlTokenKind::End || IsComparison(token) || token.Is(u",") || token.Is(u";");
}

// Walks back from before `at` over whole parentheses, to the first token at the same depth for which `stops` is true,
// or to the parenthesis that is open there; nothing where it reaches the start.
template <class Stops>
std::optional<std::size_t> BackTo(std::span<const SqlToken> tokens, std::size_t at, Stops stops)
{
    int depth = 0;
    for (std::size_t i = at; i-- > 0;) {
        if (tokens[i].Is(u")"))
            ++depth;
        else if (tokens[i].Is(u"(") && depth-- == 0)
            return i;
        else if (depth == 0 && stops(tokens[i]))
            return i;
    }
    return std::nullopt;
}

// The first token of the operand whose last token is `last`.
std::size_t OperandBefore(std::span<const SqlToken> tokens, std::size_t last)
{
    const std::optional<std::size_t> stop = BackTo(tokens, last + 1, EndsOperand);
    return stop ? *stop + 1 : 0;
}

// The last token of the operand whose first token is `first`.
std::size_t OperandAfter(std::span<const SqlToken> tokens, std::size_t first)
{
    int depth = 0;
    for (std::size_t i = first; i < tokens.size(); ++i) {
        if (tokens[i].Is(u"("))
            ++depth;
        else if (tokens[i].Is(u")") && depth-- == 0)
            return i - 1;
        else if (depth == 0 && EndsOperand(tokens[i]))
            return i - 1;
    }
    return tokens.size() - 1;
}

// Whether the '=' after the operand that begins at `first` gives a column its value, as in UPDATE ... SET.
bool IsAssignment(std::span<const SqlToken> tokens, std::size_t first)
{
    const std::optional<std::size_t> stop = BackTo(tokens, first, [](const SqlToken& token) {
        return token.Is(u"SET") || (!token.Is(u",") && !token.Is(u"=") && EndsOperand(token));
    });
    return stop && tokens[*stop].Is(u"SET");
}

struct Operand {
    std::size_t first = 0;
    std::size_t last = 0;
    auto operator<=>(const Operand&) const = default;
};

// The operand that a date literal is compared with, where the literal (its keyword at `keyword`) is one side of a
// comparison, a bound of BETWEEN or an item of an IN list; nothing where it is a plain value.
std::optional<Operand> ComparedWith(std::span<const SqlToken> tokens, std::size_t keyword)
{
    const std::size_t following = keyword + 2;
    if (following + 1 < tokens.size() && IsComparison(tokens[following]))
        return Operand{following + 1, OperandAfter(tokens, following + 1)};
    // The operand that ends before the token at `at`, and before a NOT there.
    const auto before = [&](std::size_t at) -> std::optional<Operand> {
        if (at > 0 && tokens[at - 1].Is(u"NOT"))
            --at;
        if (at == 0)
            return std::nullopt;
        return Operand{OperandBefore(tokens, at - 1), at - 1};
    };
    if (keyword < 2)
        return std::nullopt;
    const SqlToken& previous = tokens[keyword - 1];
    if (IsComparison(previous)) {
        const Operand operand{OperandBefore(tokens, keyword - 2), keyword - 2};
        if (previous.Is(u"=") && IsAssignment(tokens, operand.first))
            return std::nullopt;
        return operand;
    }
    // A bound of BETWEEN: the lower one follows it, the upper one follows the lower one and AND.
    std::size_t between = keyword - 1;
    if (previous.Is(u"AND"))
        between = OperandBefore(tokens, keyword - 2) - 1; // past the end where there is nothing before
    if (between < keyword && tokens[between].Is(u"BETWEEN"))
        return before(between);
    if (previous.Is(u"(") || previous.Is(u",")) {
        const std::optional<std::size_t> open = BackTo(tokens, keyword, [](const SqlToken&) { return false; });
        if (open && *open >= 1 && tokens[*open - 1].Is(u"IN"))
            return before(*open - 1);
    }
    return std::nullopt;
}

// SQLite keeps dates as texts of several forms (with or without fractions of the second, with a 'T', a day alone)
// or as numbers of days. A comparison with a date literal therefore compares the moments, as julianday() reads
// them both; a value that is no date is then NULL, and matches nothing.
void RewriteDateLiterals(std::span<const SqlToken> tokens, std::vector<Edit>& edits)
{
    const auto isLiteral = [&](std::size_t keyword) {
        return keyword + 1 < tokens.size() && tokens[keyword + 1].kind == SqlTokenKind::String &&
               LiteralType(tokens[keyword]);
    };
    std::vector<Operand> wrapped;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (!isLiteral(i))
            continue;
        const std::optional<QorValue> value = QorConvert(tokens[i + 1].Value(), *LiteralType(tokens[i]));
        if (!value)
            throw DbError(DB_E_ERRORSINCOMMAND, "22007",
                          CString(tokens[i + 1].text) + u" is not a valid date or time.");
        const CString text = Quoted(QorValueText(*value), u'\'');
        const std::optional<Operand> operand = ComparedWith(tokens, i);
        edits.push_back(
            {{tokens[i].range.begin, tokens[i + 1].range.end}, operand ? u"julianday(" + text + u")" : text});
        const bool operandIsLiteral = operand && operand->last == operand->first + 1 && isLiteral(operand->first);
        if (!operand || operand->last < operand->first || operandIsLiteral || std::ranges::count(wrapped, *operand))
            continue;
        wrapped.push_back(*operand);
        edits.push_back({{tokens[operand->first].range.begin, tokens[operand->first].range.begin}, u"julianday("});
        edits.push_back({{tokens[operand->last].range.end, tokens[operand->last].range.end}, u")"});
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
    // What is put in goes before what is replaced at the same place.
    std::ranges::stable_sort(edits, {},
                             [](const Edit& edit) { return std::pair(edit.range.begin, !edit.range.IsEmpty()); });

    CString rewritten;
    std::size_t done = 0;
    for (const Edit& edit : edits) {
        rewritten.append(sql.substr(done, edit.range.begin - done)).append(edit.replacement);
        done = edit.range.end;
    }
    return rewritten.append(sql.substr(done));
}
