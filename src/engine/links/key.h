// The key of a link, and the row through which its values are read and written.
#pragma once

#include "engine/links/entity_selection.h"
#include "engine/records/templates.h"

using QelKeyValues = std::vector<QorValue>;

class CQelLPack : public QelClass<CQelLPack, kQelLPack, CQelPack> {};

// One typed value for each key column of a link template. See CQelCSys::toLKey and fromLKey.
class CQelLKey : public QelClass<CQelLKey, kQelLKey, CQelLPack> {
public:
    // All values NULL.
    explicit CQelLKey(const CQelLTable& linkTemplate);
    CQelLKey(std::shared_ptr<const CQelLTable> linkTemplate, QelKeyValues values);

    // The link template.
    const CQelLTable& getPath() const { return *m_pTemplate; }
    const CQelLDsc& getCols() const { return m_pTemplate->getColDsc(); }

    const QelKeyValues& values() const { return m_values; }
    // Converts each value to its column's type. False, and no change, when their number is wrong or one does not fit.
    bool setValues(const QelKeyValues& values);

    // The objects of the working drawing that are linked through this template to the row with this key.
    CQelDEntSel getEntSel() const;

private:
    std::shared_ptr<const CQelLTable> m_pTemplate;
    QelKeyValues m_values;
};

// Named columns with a value each. Positions count from 0.
class CQelDbRow : public QelClass<CQelDbRow, kQelDbRow> {
public:
    // All values NULL.
    explicit CQelDbRow(const CQelLDsc& columns);
    explicit CQelDbRow(CQorRow row) : m_row(std::move(row)) {}

    CQorRow& getQorRow() { return m_row; }
    const CQorRow& getQorRow() const { return m_row; }

    int colCount() const { return m_row.ColNum(); }
    const CString& colName(int position) const { return m_row[position].Name().Body(); }
    bool isNull(int position) const { return m_row[position].getData()->isNull(); }
    // The display text; empty for NULL.
    CString getVal(int position) const { return m_row[position].getData()->Text(); }
    // Nothing stands for NULL. False, and no change, for a text that does not parse or fit, or a position out of range.
    bool setVal(int position, std::optional<CStringView> text);

    // The SQL condition that finds these values:  a = 1 AND b IS NULL
    CString makeWhere() const;

private:
    CQorRow m_row;
};
