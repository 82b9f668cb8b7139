/*
 * Wraps a platform file in operations that answer true or false and note the reason for a failure.
 * Each operation gets the shared state through OpenState, inside QorRunOperation, which catches
 * the code thrown when no file is open. Copies share that state, and with it the file position,
 * the cached text and the next line. ReadLine works from the cached text, whereas Read and Write
 * go to the file itself.
 */
#include "sqlsupport/files/qor_file.h"

#include <thread>

using namespace std::chrono_literals;

struct CQorFile::State {
    File file;
    std::optional<std::string> text; // all of the file, once a line was asked for
    size_t position = 0;             // of the next line
};

namespace {

// Refused as an offset, a length or a size, so the largest file accepted has 4,294,967,294 bytes.
constexpr std::uint32_t kInvalid = 0xFFFFFFFF;
constexpr auto kLockRetryInterval = 100ms;
constexpr std::string_view kLineBreak = "\r\n";

void RequireRange(std::uint32_t offset, std::uint32_t length)
{
    QorRequire(offset != kInvalid && length != 0 && length != kInvalid, kQorInvalidArguments);
}

// The text of a file: up to its first zero byte, without a closing line break or end-of-file mark.
std::string ReadText(CQorFile& file)
{
    // Needs an enclosing operation such as ReadLine: a failure in GetSize, SeekTo or Read is then
    // thrown on, and no empty size or half-read text is used.
    std::string text(file.GetSize().value(), '\0');
    file.SeekTo(0);
    file.Read(text);
    // The cast keeps bytes of 0x80 and above, parts of UTF-8 letters, from counting as negative
    // and being cut off. Only one byte goes: "a\r\n" becomes "a\r", and ReadLine skips the rest.
    if (!text.empty() && static_cast<unsigned char>(text.back()) < ' ')
        text.pop_back();
    return text.substr(0, text.find('\0'));
}

} // namespace

CQorFile::State& CQorFile::OpenState() const
{
    QorRequire(IsOpen(), kQorInternalError);
    return *m_pState;
}

bool CQorFile::Open(CStringView name, unsigned mode)
{
    return QorRunOperation([&] {
        QorRequire(!IsOpen(), kQorInternalError);
        auto state = std::make_shared<State>();
        QorRequireSuccess(state->file.Open(ToPath(name), {.write = (mode & kWrite) != 0,
                                                          .create = (mode & (kCreate | kOpenAlways)) != 0,
                                                          .truncate = (mode & kCreate) != 0,
                                                          .exclusive = (mode & kNoSharing) != 0}));
        // Stored only after success, so a failed Open leaves the object closed.
        m_pState = std::move(state);
    });
}

void CQorFile::Close()
{
    QorResetSupportError();
    m_pState.reset();
}

bool CQorFile::Read(std::span<char> buffer)
{
    return QorRunOperation([&] {
        size_t count = 0;
        QorRequireSuccess(OpenState().file.Read(buffer, count));
        if (count < buffer.size()) {
            // With 4 bytes left, a buffer of 10 fails with a system error, not with kQorEndOfFile.
            // An empty buffer succeeds even at the end.
            QorRequire(count > 0, kQorEndOfFile);
            QorRequireSuccess(std::make_error_code(std::errc::no_message_available));
        }
    });
}

bool CQorFile::Write(std::string_view bytes)
{
    return QorRunOperation([&] { QorRequireSuccess(OpenState().file.Write(bytes)); });
}

bool CQorFile::WriteString(CStringView text)
{
    return Write(ToUtf8(text).append(kLineBreak));
}

bool CQorFile::ReadLine(CString& line)
{
    return QorRunOperation([&] {
        State& state = OpenState();
        line.clear();
        // Read once and kept, so bytes written later do not show up in the lines.
        if (!state.text)
            state.text = ReadText(*this);
        const std::string_view text = *state.text;
        QorRequire(state.position < text.size(), kQorEndOfFile);

        const size_t end = std::min(text.find_first_of(kLineBreak, state.position), text.size());
        line = FromUtf8(text.substr(state.position, end - state.position));
        // In "a\r\n\r\nb" the first line ends at 1 and the next starts at 5. After the last line
        // this is npos, which fails the range check above on the next call.
        state.position = text.find_first_not_of(kLineBreak, end);
    });
}

bool CQorFile::Lock(std::uint32_t offset, std::uint32_t length, std::chrono::milliseconds timeout)
{
    return QorRunOperation([&] {
        const File& file = OpenState().file;
        RequireRange(offset, length);
        std::error_code error;
        while ((error = file.TryLock(offset, length)) == std::errc::resource_unavailable_try_again) {
            std::this_thread::sleep_for(kLockRetryInterval);
            // Counts the pauses only. A timeout of 250 ms allows tries at about 0, 100 and 200 ms
            // and fails after the third pause.
            timeout -= kLockRetryInterval;
            QorRequire(timeout >= 0ms, kQorLockTimeout);
        }
        QorRequireSuccess(error);
    });
}

bool CQorFile::Unlock(std::uint32_t offset, std::uint32_t length)
{
    return QorRunOperation([&] {
        const File& file = OpenState().file;
        RequireRange(offset, length);
        file.Unlock(offset, length);
    });
}

bool CQorFile::GetWriteTime(std::filesystem::file_time_type& time)
{
    return QorRunOperation([&] { QorRequireSuccess(OpenState().file.GetWriteTime(time)); });
}

std::optional<std::uint32_t> CQorFile::GetSize()
{
    std::uint64_t size = 0;
    const bool known = QorRunOperation([&] {
        QorRequireSuccess(OpenState().file.GetSize(size));
        if (size >= kInvalid)
            QorRequireSuccess(std::make_error_code(std::errc::value_too_large));
    });
    return known ? std::optional(static_cast<std::uint32_t>(size)) : std::nullopt;
}

bool CQorFile::Truncate(std::uint32_t length)
{
    return QorRunOperation([&] {
        const File& file = OpenState().file;
        QorRequire(length != kInvalid, kQorInvalidArguments);
        // Comes first, and throws on failure, so the file is not cut unless the position could be
        // moved.
        SeekTo(length);
        QorRequireSuccess(file.Truncate(length));
    });
}

bool CQorFile::Seek(std::int64_t distance, File::Origin origin)
{
    return QorRunOperation([&] { QorRequireSuccess(OpenState().file.Seek(distance, origin)); });
}
