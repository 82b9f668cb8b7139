/*
 * Collects diagnostic records and throws them as an exception when somebody on the thread is ready
 * to catch it. A record is built up item by item in m_current, and AddDiag completes it and puts
 * it in front of the earlier ones, while records from the database are added at the back. Reason
 * and Report speak for the first database record if there is one, otherwise for the newest of the
 * program's own. Handlers form a chain for each thread, innermost first; Raise throws only if that
 * chain is not empty and otherwise returns to its caller.
 */
#include "sqlsupport/exception.h"

#include "platform/base/format.h"
#include "platform/provider/result.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kSqlStateLength = 5;

// The head of this thread's chain, linked through m_pOuter. Null means that errors are recorded
// but not thrown.
thread_local CQorExceptionHandler* t_pInnermostHandler = nullptr;

template <class Value>
std::optional<Value> Find(const std::map<int, Value>& items, int item)
{
    const auto found = items.find(item);
    return found == items.end() ? std::nullopt : std::optional(found->second);
}

bool IsFromDatabase(const QorDiagRecord& record)
{
    return record.fromDatabase;
}

CString SystemMessage(HRESULT result)
{
    switch (result) {
    case E_FAIL:
        return u"The operation failed.";
    case DB_E_CANCELED:
        return u"The operation was cancelled.";
    case DB_E_DELETEDROW:
        return u"The row has been deleted.";
    default:
        // The cast keeps the usual unsigned form: E_ACCESSDENIED, a negative number as an HRESULT,
        // is written as 0x80070005.
        return Format(u"The data provider failed with the result 0x%08X.", static_cast<std::uint32_t>(result));
    }
}

// Needs a record whose code is set. Only a system error that carries an HRESULT is described by
// that result; others get the text for their code.
CString DefaultMessage(const QorDiagRecord& record)
{
    const auto result = Find(record.numbers, kQorDiagHResult);
    return record.code == kQorSystemError && result ? SystemMessage(*result) : QorErrorText(*record.code);
}

} // namespace

bool CQorException::SetStringItem(int item, CStringView text)
{
    // This item is refused without reporting a failure, unlike the numbers outside the known
    // ranges below.
    if (item == kQorDiagInterface)
        return false;
    if (item < kQorDiagReturnedSqlState || (item > kQorDiagInterface && item < kQorDiagFirstPrivateItem))
        return QorSupportFailure(kQorIndexOutOfRange);
    m_current.strings[item] = item == kQorDiagReturnedSqlState ? text.substr(0, kSqlStateLength) : text;
    return true;
}

bool CQorException::AddDiag()
{
    // Items set without a code stay in m_current and wait for one.
    if (!m_current.code)
        return false;
    QorDiagRecord record = std::exchange(m_current, {});
    // Only the program's own records count towards the limit: 12 records, 5 of them from the
    // database, count as 7. At the limit the new record is dropped and the older ones stay, yet
    // the answer is true and m_current has been emptied.
    if (Count() - std::count_if(m_records.begin(), m_records.end(), IsFromDatabase) >= kMaxRecords)
        return true;
    if (record.code != kQorSuccess) {
        // try_emplace fills only what is missing, so a state or message that the caller has set is
        // kept.
        record.strings.try_emplace(kQorDiagReturnedSqlState, FromUtf8(QorSQLSTATE(*record.code)));
        record.strings.try_emplace(kQorDiagMessageText, DefaultMessage(record));
    }
    m_records.insert(m_records.begin(), std::move(record));
    return true;
}

// These keep the order in which they arrive and have no limit. The code is the database's own
// number, not one of the kQor codes.
void CQorException::AddDatabaseRecord(int nativeCode, std::string_view state, CStringView message)
{
    QorDiagRecord record{.code = nativeCode, .fromDatabase = true};
    record.strings[kQorDiagReturnedSqlState] = FromUtf8(state.substr(0, kSqlStateLength));
    record.strings[kQorDiagMessageText] = message;
    m_records.push_back(std::move(record));
}

// The pointer is good only until a record is added, which can move the others.
const QorDiagRecord* CQorException::Record(int index) const
{
    if (index >= 0 && index < Count())
        return &m_records[static_cast<std::size_t>(index)];
    QorSupportFailure(kQorIndexOutOfRange);
    return nullptr;
}

QorErrorCode CQorException::Err(int record) const
{
    const auto* found = Record(record);
    // Each record has a code: AddDiag refuses one without it, and AddDatabaseRecord sets it.
    return found ? *found->code : kQorUnknownError;
}

CString CQorException::ErrMsg(int record) const
{
    return GetStringItem(record, kQorDiagMessageText).value_or(CString());
}

std::string CQorException::SQLSTATE(int record) const
{
    return ToUtf8(GetStringItem(record, kQorDiagReturnedSqlState).value_or(CString()));
}

std::optional<CString> CQorException::GetStringItem(int record, int item) const
{
    const auto* found = Record(record);
    if (!found)
        return {};
    auto text = Find(found->strings, item);
    switch (item) {
    case kQorDiagConditionNumber:
    case kQorDiagMessageLength:
    case kQorDiagMessageOctetLength:
        // The record exists, and for these three items GetNumericItem then always has a value.
        return ToText(*GetNumericItem(record, item));
    case kQorDiagReturnedSqlState:
    case kQorDiagMessageText:
        return text.value_or(CString());
    case kQorDiagClassOrigin:
    case kQorDiagSubclassOrigin:
        // The program's own records name the standard as their origin unless told otherwise; a
        // database record without an origin gives nothing.
        return text || found->fromDatabase ? text : u"ISO 9075";
    default:
        return text;
    }
}

std::optional<int> CQorException::GetNumericItem(int record, int item) const
{
    const auto* found = Record(record);
    if (!found)
        return {};
    switch (item) {
    case kQorDiagConditionNumber:
        return record;
    case kQorDiagMessageLength:
        return static_cast<int>(ErrMsg(record).size());
    case kQorDiagMessageOctetLength:
        // The length counts UTF-16 units and this one bytes, so a message of 10 units has 20
        // octets.
        return static_cast<int>(ErrMsg(record).size() * sizeof(char16_t));
    default:
        return Find(found->numbers, item);
    }
}

// With 2 records of the program's own and 3 from the database the answer is 2. It is 0 also when
// there are no records, and ErrMsg then gives an empty text and Err kQorUnknownError.
int CQorException::MainRecord() const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(), IsFromDatabase);
    return found == m_records.end() ? 0 : static_cast<int>(found - m_records.begin());
}

CString CQorException::Reason() const
{
    const int record = MainRecord();
    const auto column = GetStringItem(record, kQorDiagColumnName);
    return column ? *column + u": " + ErrMsg(record) : ErrMsg(record);
}

CString CQorException::Report() const
{
    const int record = MainRecord();
    return Format(u"\n%s\nCode %d SQLSTATE %s", Reason(), Err(record), SQLSTATE(record));
}

void CQorException::Raise() const
{
    CQorExceptionHandler* pHandler = t_pInnermostHandler;
    if (!pHandler)
        return;
    // The handler leaves the chain before the throw, so an error raised while this one is being
    // dealt with goes to the next handler outwards. The flag tells its destructor not to touch the
    // chain again, which may have changed by then.
    pHandler->m_raised = true;
    t_pInnermostHandler = pHandler->m_pOuter;
    throw CQorException(*this);
}

CQorExceptionHandler::CQorExceptionHandler() : m_pOuter(std::exchange(t_pInnermostHandler, this)) {}

CQorExceptionHandler::~CQorExceptionHandler()
{
    if (!m_raised)
        t_pInnermostHandler = m_pOuter;
}

// Hides the whole chain, so that Raise returns instead of throwing. A handler opened inside the
// scope still works, with nothing outside it. Scopes and handlers must end in the reverse of the
// order in which they began, since each puts back the head that it found.
QorQuietScope::QorQuietScope() : m_pHidden(std::exchange(t_pInnermostHandler, nullptr)) {}

QorQuietScope::~QorQuietScope()
{
    t_pInnermostHandler = m_pHidden;
}

bool QorHandlerIsOpen()
{
    return t_pInnermostHandler != nullptr;
}

void RaiseQorError(QorErrorCode code, CStringView message)
{
    CQorException error;
    error.SetErr(code);
    // Set before AddDiag, which would otherwise fill in the default text for the code.
    if (!message.empty())
        error.SetMessage(message);
    error.AddDiag();
    error.Raise();
}
