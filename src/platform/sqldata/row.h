// Columns and rows. All of them are values: a copy owns its own value holders.
#pragma once

#include "platform/sqldata/data.h"

#include <memory>
#include <vector>

// A column's description together with a value holder of its type.
class CQorColumn {
public:
    explicit CQorColumn(const DBCOLUMNINFO& info);
    // A nullable, writable column with the type and the value of `data`.
    CQorColumn(const CQorIdent& name, const CQorData& data);
    CQorColumn(const CQorColumn& other);
    CQorColumn& operator=(const CQorColumn& other);
    CQorColumn(CQorColumn&&) = default;
    CQorColumn& operator=(CQorColumn&&) = default;
    ~CQorColumn() = default;

    const CQorIdent& Name() const { return m_name; }
    // The ordinal in the result, from 1; 0 for a column that belongs to no result.
    std::size_t Offset() const { return m_info.iOrdinal; }
    // DBCOLUMNFLAGS
    std::uint32_t ColumnFlags() const { return m_info.dwFlags; }
    void SetColumnFlags(std::uint32_t flags) { m_info.dwFlags = flags; }
    bool Nullable() const { return (ColumnFlags() & DBCOLUMNFLAGS_ISNULLABLE) != 0; }
    bool Writable() const { return (ColumnFlags() & (DBCOLUMNFLAGS_WRITE | DBCOLUMNFLAGS_WRITEUNKNOWN)) != 0; }
    const DBCOLUMNINFO& ColumnInfo() const { return m_info; }

    // Never null.
    CQorData* getData() { return m_pData.get(); }
    const CQorData* getData() const { return m_pData.get(); }
    // Null when the column has no constant default that fits its type.
    const CQorData* Default() const { return m_pDefault.get(); }

private:
    DBCOLUMNINFO m_info;
    CQorIdent m_name;
    std::unique_ptr<CQorData> m_pData;
    std::shared_ptr<const CQorData> m_pDefault;
};

class CQorRow {
public:
    CQorRow() = default;
    explicit CQorRow(std::vector<CQorColumn> columns) : m_columns(std::move(columns)) {}
    explicit CQorRow(const std::vector<DBCOLUMNINFO>& infos);

    void Add(CQorColumn column) { m_columns.push_back(std::move(column)); }

    int ColNum() const { return static_cast<int>(m_columns.size()); }
    CQorColumn& operator[](int index) { return m_columns.at(static_cast<std::size_t>(index)); }
    const CQorColumn& operator[](int index) const { return m_columns.at(static_cast<std::size_t>(index)); }

    // The first column with exactly this name, else the first that differs only in letter case, else -1.
    int findCol(const CQorIdent& name) const;

    auto begin() { return m_columns.begin(); }
    auto end() { return m_columns.end(); }
    auto begin() const { return m_columns.begin(); }
    auto end() const { return m_columns.end(); }

private:
    std::vector<CQorColumn> m_columns;
};

// A row of bare value holders; an item may be absent.
using CQorIRow = std::vector<std::unique_ptr<CQorData>>;
