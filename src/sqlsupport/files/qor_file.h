#pragma once

#include "platform/base/files.h"
#include "sqlsupport/files/support_operation.h"

#include <chrono>
#include <memory>

// A file with byte and line input and output, and a byte-range lock that waits. Copies share the open file, which
// closes with the last of them. Failures are reported as support_operation.h describes; without an open file every
// operation fails with kQorInternalError. Files of 4 GB and more are refused.
class CQorFile {
public:
    enum Mode : unsigned {
        kRead = 1,
        kWrite = 2,       // read and write
        kCreate = 4,      // make the file anew, emptying an existing one
        kNoSharing = 8,   // keep everyone else from opening it
        kOpenAlways = 16, // make the file when it is missing, and keep an existing one as it is
    };

    // Fails when a file is open already.
    bool Open(CStringView name, unsigned mode);
    void Close();
    bool IsOpen() const { return m_pState != nullptr; }
    std::unique_ptr<CQorFile> duplicate() const { return std::make_unique<CQorFile>(*this); }

    // Fills the whole buffer or fails; with kQorEndOfFile when there was nothing left to read.
    bool Read(std::span<char> buffer);
    bool Write(std::string_view bytes);

    // Writes the text in UTF-8, and CR LF.
    bool WriteString(CStringView text);
    // The first call reads the whole file. Any run of CR and LF ends a line, so only the first line can be empty.
    // After the last line `line` is cleared and the failure is kQorEndOfFile.
    bool ReadLine(CString& line);

    // Waits while someone else holds the range, and gives up with kQorLockTimeout. Two readers do not exclude each
    // other.
    bool Lock(std::uint32_t offset, std::uint32_t length, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    bool Unlock(std::uint32_t offset, std::uint32_t length);

    bool GetWriteTime(std::filesystem::file_time_type& time);
    std::optional<std::uint32_t> GetSize();
    // Leaves the file position at the new end.
    bool Truncate(std::uint32_t length);
    bool Seek(std::int64_t distance, File::Origin origin);
    bool SeekTo(std::uint32_t offset) { return Seek(offset, File::Origin::Begin); }

private:
    struct State;
    State& OpenState() const;

    std::shared_ptr<State> m_pState;
};
