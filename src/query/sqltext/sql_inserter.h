// Decides what to write when a table, field, operator or value is put into SQL text at the caret: the clause that the
// caret stands in tells which keyword, separator or blank must come with it.
#pragma once

#include "query/sqltext/sql_words.h"

class CJexValueFormatter;

// Text that takes the place of a stretch of the SQL.
struct JexSqlInsertion {
    SqlRange replaced;
    CString text;
};

// Serves one insertion. Names are raw, op is an operator word, and the value is as typed. Into a blank text, each
// puts a whole statement.
class CJexSqlInserter {
public:
    CJexSqlInserter(CStringView sql, SqlRange selection);

    JexSqlInsertion InsertTable(const CString& table);
    JexSqlInsertion InsertField(const CString& table, const CString& field);
    JexSqlInsertion InsertOperator(const CString& table, const CString& field, const CString& op);
    JexSqlInsertion InsertValue(const CString& table, const CString& field, const CString& op, const CString& value,
                                CJexValueFormatter& formatter);

private:
    // What stands between the caret and the column that is being compared.
    struct Comparison {
        std::optional<CString> column;
        std::optional<SqlRange> oldValue;
        bool hasOperator = false;
    };

    // Finds the clause that the caret stands in, and queues the word that its keyword still lacks, as BY after ORDER.
    void ClassifyAndComplete();
    JexSqlInsertion Statement(const CString& table, const CString& condition = {}) const;
    JexSqlInsertion InsertText(const CString& text) const { return {m_replaced, m_prefix + text}; }
    JexSqlInsertion InsertAfterSpace(const CString& text);
    void AddSpace();
    void AddListSeparator(CStringView previous);
    void ContinueColumnList();
    bool PreviousIsKeywordOrNothing() const;
    bool StartsCondition() const;
    Comparison ComparisonBeforeCaret() const;
    SqlRange WithParentheses(SqlRange list) const;

    CString m_sql;
    CJexSqlWords m_words;
    size_t m_caret;
    bool m_isBlank;
    JexSqlKeyword m_keyword;
    CStringView m_previous; // the token before the caret; empty when there is none
    SqlRange m_replaced;
    CString m_prefix;
};
