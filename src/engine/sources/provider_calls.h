// The engine's way to the data provider. A failed call adds the database's messages to the system object's diagnostics.
#pragma once

#include "engine/records/path.h"
#include "platform/provider/provider.h"

#include <chrono>
#include <functional>

using QelRow = std::vector<QorValue>;
using QelRowVisitor = std::function<void(QelRow&)>;

// True unless the result is a failure.
bool QelCheck(HRESULT result);

bool QelExecute(IDBSession& session, CStringView statement);
// The visitor may take the values out of the row.
bool QelForEachRow(IRowset& rowset, const QelRowVisitor& visit);
bool QelForEachRow(IDBSession& session, CStringView query, const QelRowVisitor& visit);

// The table of a path as SQL text, with those levels that the source has.
CString QelTableSql(const IDBSession& session, const CQelPath& table);

// Adds its lifetime to a total.
class QelStopwatch {
public:
    explicit QelStopwatch(double& milliseconds) : m_total(milliseconds) {}
    ~QelStopwatch() { m_total += std::chrono::duration<double, std::milli>(Clock::now() - m_start).count(); }
    QelStopwatch(const QelStopwatch&) = delete;
    QelStopwatch& operator=(const QelStopwatch&) = delete;

private:
    using Clock = std::chrono::steady_clock;

    double& m_total;
    Clock::time_point m_start = Clock::now();
};
