/*
 * Wraps POSIX files: whole-file reading and replacement, path conversion, and an open file with
 * locks. Errors travel as errno, captured right after the failing call, so nothing may come
 * between the two. ReplaceFile writes a locked draft beside the target and renames it over the
 * target; the cleaning functions use that lock to tell whether a draft still has a writer. File
 * takes a flock on the whole file when it opens and fcntl locks on ranges later.
 */
#include "platform/base/files.h"

#include "platform/base/scope_guard.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr mode_t kEveryone = 0666; // less the umask
constexpr mode_t kOwnerOnly = 0600;

std::error_code ErrorIf(bool failed)
{
    return failed ? LastSystemError() : std::error_code();
}

// write may take only part of the bytes or be interrupted by a signal, so the rest is offered
// again. A result of 0 would loop for ever and is reported as a full disk.
std::error_code WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(written);
        else if (written == 0)
            return std::make_error_code(std::errc::no_space_on_device);
        else if (errno != EINTR)
            return LastSystemError();
    }
    return {};
}

// These locks belong to the open file description, not to the process, so two Files in one process
// exclude each other too. The call demands an l_pid of 0, which the zeroed struct gives. A length
// of 0 reaches to the end of the file, however far it grows.
std::error_code SetLock(int descriptor, short type, std::uint64_t offset, std::uint64_t length)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(offset);
    range.l_len = static_cast<off_t>(length);
    return ErrorIf(fcntl(descriptor, F_OFD_SETLK, &range) != 0);
}

// A draft is named for the file and the process that writes it: plan.kvd.new4711. Its writer holds a lock on it from
// the moment it is made until it is renamed or removed, and the system lets go of that lock when the writer ends,
// however it ends.
constexpr std::string_view kDraftMark = ".new";
// A writer takes the lock at once after making its draft; one that lies unlocked for longer has no writer any more,
// even where another process has taken the number since.
constexpr auto kDraftLockDelay = std::chrono::seconds(10);

std::string DraftPrefixOf(const fs::path& target)
{
    return target.filename().native() + std::string(kDraftMark);
}

// The number of the process that wrote the draft of that name, or 0 when it is no draft.
pid_t DraftWriter(std::string_view name, std::string_view prefix)
{
    pid_t process = 0;
    if (!name.starts_with(prefix))
        return 0;
    // from_chars stops at the first character that is no digit, so the number is written out again
    // and compared: new4711 gives 4711, while new4711.bak and new04711 give 0.
    std::from_chars(name.data() + prefix.size(), name.data() + name.size(), process);
    return process > 0 && name.substr(prefix.size()) == std::to_string(process) ? process : 0;
}

// Tries the writer's own lock; failing to get it means that the draft is in use. After that, a
// process number that no longer exists settles the matter. One that exists may belong to a
// newcomer, so the draft's age decides. In doubt the draft stays.
bool WriterHasEnded(const fs::path& draft, pid_t process)
{
    const int descriptor = open(draft.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    const ScopeGuard closing([&] { close(descriptor); });
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        return false; // being written
    if (kill(process, 0) != 0 && errno == ESRCH)
        return true;
    std::error_code error;
    const auto writtenAt = fs::last_write_time(draft, error);
    return !error && fs::file_time_type::clock::now() - writtenAt > kDraftLockDelay;
}

void RemoveDraftIfEnded(const fs::path& draft, std::string_view prefix)
{
    const pid_t process = DraftWriter(draft.filename().native(), prefix);
    if (process > 0 && WriterHasEnded(draft, process))
        unlink(draft.c_str());
}

} // namespace

void RemoveDraftsOfEndedWriters(const fs::path& file)
{
    const std::string prefix = DraftPrefixOf(file);
    std::error_code error;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        RemoveDraftIfEnded(entry->path(), prefix);
}

void RemoveDraftsOfEndedWritersIn(const fs::path& folder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().native();
        // The target is unknown here, so it is read back from the name: in plan.kvd.new4711 the
        // mark stands at 8 and the prefix is the first 12 characters.
        const std::size_t mark = name.rfind(kDraftMark);
        if (mark != std::string::npos && mark > 0 && entry->is_regular_file(error))
            RemoveDraftIfEnded(entry->path(), std::string_view(name).substr(0, mark + kDraftMark.size()));
    }
}

fs::path ToPath(CStringView text)
{
    return ToUtf8(text);
}

CString FromPath(const fs::path& path)
{
    return FromUtf8(path.native());
}

std::error_code LastSystemError()
{
    return {errno, std::generic_category()};
}

// Compares the value alone and not the category, so the error must carry an errno value. Several
// codes share a number, such as EACCES, EPERM and EISDIR with 5; an unlisted code gives 31.
std::uint32_t SystemErrorNumber(std::error_code error)
{
    constexpr std::uint32_t kGeneralFailure = 31;
    constexpr std::pair<int, std::uint32_t> kNumbers[] = {
        {0, 0},          {ENOENT, 2},      {ENOTDIR, 3},     {EMFILE, 4},   {ENFILE, 4},         {EACCES, 5},
        {EPERM, 5},      {EISDIR, 5},      {EBADF, 6},       {ENOMEM, 8},   {EINVAL, 13},        {EXDEV, 17},
        {EROFS, 19},     {ENODEV, 20},     {ENXIO, 20},      {EBUSY, 32},   {ETXTBSY, 32},       {EAGAIN, 33},
        {ENODATA, 38},   {EEXIST, 80},     {EOVERFLOW, 534}, {ENOSPC, 112}, {EDQUOT, 112},       {EFBIG, 112},
        {ESPIPE, 132},   {ENOTEMPTY, 145}, {ELOOP, 161},     {ENOLCK, 167}, {ENAMETOOLONG, 206}, {EIO, 1117},
        {EDEADLK, 1131},
    };
    for (const auto& [code, number] : kNumbers) {
        if (code == error.value())
            return number;
    }
    return kGeneralFailure;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::error_code* error)
{
    File file;
    std::string content;
    std::array<char, 1 << 16> block;
    // Starting at the block size lets the loop run once; a block that comes back short marks the
    // end. A file of exactly 65536 bytes takes a second read, which brings 0.
    size_t count = block.size();
    std::error_code failure = file.Open(path, {});
    while (!failure && count == block.size()) {
        failure = file.Read(block, count);
        content.append(block.data(), count);
    }
    if (error)
        *error = failure;
    if (failure)
        return std::nullopt;
    return content;
}

std::error_code ReplaceFile(const fs::path& path, std::string_view content, FileAccess access)
{
    std::error_code error;
    const fs::path target = fs::weakly_canonical(path, error); // a symbolic link stays one
    if (error)
        return error;
    struct stat old = {};
    const bool exists = stat(target.c_str(), &old) == 0;
    // Renaming needs write permission on the folder only, so without this test a read-only file
    // would be replaced.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return LastSystemError();

    RemoveDraftsOfEndedWriters(target);
    const std::string draft = (target.parent_path() / (DraftPrefixOf(target) + std::to_string(getpid()))).native();
    // A leftover under this process's own number may be too young for the cleaning above to take,
    // and O_EXCL would then refuse the draft.
    unlink(draft.c_str());
    const mode_t mode = access == FileAccess::OwnerOnly ? kOwnerOnly : kEveryone;
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0)
        return LastSystemError();
    // The name goes before the descriptor, so the draft stays locked for as long as it can be
    // found. After a successful rename there is no such name left to remove. Returned errors are
    // formed before this runs, which keeps their errno.
    const ScopeGuard cleanUp([&] {
        unlink(draft.c_str());
        close(descriptor);
    });
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        return LastSystemError();

    // open takes the umask off the mode, so the old permissions are set outright. An owner-only
    // file stays at 0600 whatever the old one allowed.
    if (exists && access == FileAccess::Usual)
        fchmod(descriptor, old.st_mode & ACCESSPERMS);
    if (const auto failure = WriteAll(descriptor, content))
        return failure;
    // The order matters: if the rename reached the disk before the content, a crash could leave a
    // partial file under the real name. A failed fsync skips the rename, and the old file stays.
    return ErrorIf(fsync(descriptor) != 0 || rename(draft.c_str(), target.c_str()) != 0);
}

std::optional<fs::path> FindIgnoringCase(const fs::path& path)
{
    std::error_code error;
    if (fs::exists(path, error))
        return path;
    const CString wanted = FromPath(path.filename());
    const fs::path folder = path.parent_path();
    // Where several entries differ only in case, the first one listed wins, and the system does
    // not define that order.
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; entry != end;
         entry.increment(error)) {
        if (EqualsNoCase(FromPath(entry->path().filename()), wanted))
            return folder / entry->path().filename();
    }
    return std::nullopt;
}

fs::path ProgramFolder()
{
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

fs::path FolderOfLibrary(const void* address)
{
    Dl_info library = {};
    if (dladdr(address, &library) == 0 || !library.dli_fname)
        return {};
    std::error_code ignored;
    return fs::weakly_canonical(library.dli_fname, ignored).parent_path();
}

File::~File()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

std::error_code File::Open(const fs::path& path, Mode mode)
{
    m_writable = mode.write || mode.truncate;
    m_descriptor =
        open(path.c_str(), O_CLOEXEC | (m_writable ? O_RDWR : O_RDONLY) | (mode.create ? O_CREAT : 0), kEveryone);
    if (m_descriptor < 0)
        return LastSystemError();

    std::error_code error;
    // Locking comes before truncating, and O_TRUNC is not passed to open, so that a file in use
    // elsewhere is refused with its content intact.
    if (flock(m_descriptor, (mode.exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        error = std::make_error_code(std::errc::device_or_resource_busy);
    else if (mode.truncate)
        error = Truncate(0);
    // Back to -1, so that the destructor does not close the number again when it may already
    // belong to another file.
    if (error)
        close(std::exchange(m_descriptor, -1));
    return error;
}

// Repeats until the buffer is full, as one read may bring less before the end of the file. On
// failure `count` still tells how many bytes had arrived.
std::error_code File::Read(std::span<char> buffer, size_t& count) const
{
    for (count = 0; count < buffer.size();) {
        const ssize_t received = read(m_descriptor, buffer.data() + count, buffer.size() - count);
        if (received > 0)
            count += received;
        else if (received == 0)
            break;
        else if (errno != EINTR)
            return LastSystemError();
    }
    return {};
}

std::error_code File::Write(std::string_view bytes) const
{
    return WriteAll(m_descriptor, bytes);
}

std::error_code File::Seek(std::int64_t distance, Origin origin) const
{
    const int whence = origin == Origin::Begin ? SEEK_SET : origin == Origin::End ? SEEK_END : SEEK_CUR;
    return ErrorIf(lseek(m_descriptor, distance, whence) < 0);
}

std::error_code File::Truncate(std::uint64_t length) const
{
    return ErrorIf(ftruncate(m_descriptor, static_cast<off_t>(length)) != 0);
}

std::error_code File::GetSize(std::uint64_t& size) const
{
    struct stat status = {};
    const auto error = ErrorIf(fstat(m_descriptor, &status) != 0);
    size = status.st_size;
    return error;
}

std::error_code File::GetWriteTime(fs::file_time_type& time) const
{
    using namespace std::chrono;
    struct stat status = {};
    const auto error = ErrorIf(fstat(m_descriptor, &status) != 0);
    // The system counts from 1970 while file_clock may have another epoch, so from_sys converts
    // before the time is compared with other file times.
    time = file_clock::from_sys(sys_seconds(seconds(status.st_mtim.tv_sec)) + nanoseconds(status.st_mtim.tv_nsec));
    return error;
}

std::error_code File::TryLock(std::uint64_t offset, std::uint64_t length) const
{
    // A write lock needs a descriptor open for writing and a read lock one open for reading, so
    // the open mode picks the kind.
    return SetLock(m_descriptor, m_writable ? F_WRLCK : F_RDLCK, offset, length);
}

void File::Unlock(std::uint64_t offset, std::uint64_t length) const
{
    SetLock(m_descriptor, F_UNLCK, offset, length);
}
