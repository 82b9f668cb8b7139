// Files, folders and byte-range locks. Nothing here throws; a failure is a std::error_code holding errno.
#pragma once

#include "platform/base/text.h"

#include <filesystem>
#include <system_error>

std::filesystem::path ToPath(CStringView text);
CString FromPath(const std::filesystem::path& path);

// The reason for the latest failed system call of this thread.
std::error_code LastSystemError();
// The number under which the module knows a system error: 2 file not found, 5 access denied, 112 disk full ...
std::uint32_t SystemErrorNumber(std::error_code error);

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::error_code* error = nullptr);

enum class FileAccess { Usual, OwnerOnly };

// Writes beside the file and then renames, so that the file is at all times whole: old or new. With the usual access an
// existing file keeps its permissions. Drafts that writers which ended left beside the file go first.
[[nodiscard]] std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view content,
                                          FileAccess access = FileAccess::Usual);

// Removes the drafts that writers of the file left beside it when they were killed or failed. A draft whose writer is
// still at work stays.
void RemoveDraftsOfEndedWriters(const std::filesystem::path& file);
// The same for every file in the folder and the folders within it.
void RemoveDraftsOfEndedWritersIn(const std::filesystem::path& folder);

// The path itself when it exists, else the entry of its folder whose name differs only in letter case.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& path);

// Where the running program lies.
std::filesystem::path ProgramFolder();
// Where the library or program lies that holds the function or variable at `address`.
std::filesystem::path FolderOfLibrary(const void* address);

// An open file, which child processes do not inherit. Closing it releases its locks.
class File {
public:
    struct Mode {
        bool write = false;     // read and write, rather than only read
        bool create = false;    // make the file when it is missing
        bool truncate = false;  // empty it
        bool exclusive = false; // refuse, and be refused by, every other File on it (EBUSY)
    };
    enum class Origin { Begin, End, Current };

    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Must not be open yet.
    std::error_code Open(const std::filesystem::path& path, Mode mode);

    // `count` receives the bytes read, which are fewer than the buffer holds only at the end of the file.
    std::error_code Read(std::span<char> buffer, size_t& count) const;
    // Succeeds only when every byte was written.
    std::error_code Write(std::string_view bytes) const;
    std::error_code Seek(std::int64_t distance, Origin origin) const;
    std::error_code Truncate(std::uint64_t length) const;
    std::error_code GetSize(std::uint64_t& size) const;
    std::error_code GetWriteTime(std::filesystem::file_time_type& time) const;

    // Locks a range against other Files, in this process or another: a writer's lock excludes everyone, a reader's lock
    // excludes writers. Does not wait; EAGAIN means that the range is held.
    std::error_code TryLock(std::uint64_t offset, std::uint64_t length) const;
    void Unlock(std::uint64_t offset, std::uint64_t length) const;

private:
    int m_descriptor = -1;
    bool m_writable = false;
};
