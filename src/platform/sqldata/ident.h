// Names of tables and columns, and how they are written in SQL.
#pragma once

#include "platform/base/text.h"

// The SQL interface's name for a string.
using CQorUcStr = CString;

// Holds a raw name. Delimiting happens once, in ToString, where SQL is written.
class CQorIdent {
public:
    CQorIdent() = default;
    explicit CQorIdent(CStringView body) : m_body(body) {}

    const CString& Body() const { return m_body; }

    // The name as SQL text, in double quotes unless it is a plain lower-case word that is not
    // reserved. Capitals need the quotes because servers fold the case of undelimited names.
    CString ToString() const;

    bool operator==(const CQorIdent&) const = default;

private:
    CString m_body;
};

// The name in double quotes, whether it needs them or not.
CString QorDelimit(CStringView name);

// The text as a character literal, in single quotes.
CString QorQuote(CStringView text);

// catalog.schema.table as SQL text; empty levels are left out.
CString QorQualifiedName(CStringView catalog, CStringView schema, CStringView table);
