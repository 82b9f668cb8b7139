/*
 * Turns a system error code into words. The code is looked up by binary search in a sorted table,
 * and its row there also gives the number under which the text is requested from the string
 * resources, together with the built-in English text. A block of codes about programs that cannot
 * run shares one text and has no rows, and a code unknown to both gets a general text with its
 * number. The table, the block's limits and the numbering depend on one another, so a change to
 * one has to be checked against the others.
 */
#include "platform/base/format.h"
#include "sqlsupport/files/dir_misc.h"
#include "sqlsupport/resource_strings.h"

#include <algorithm>

namespace {

// Must stay sorted by code, without duplicates, for the binary search. A text's resource number
// follows from its row, so a row inserted or removed shifts the number of each later text, and the
// resources have to move with it. Codes from 188 to 202 must have no row: one for 200, say, would
// push 201 and 202 to a different number than 188.
constexpr std::pair<std::uint32_t, CStringView> kTexts[] = {
    {2, u"the system cannot find the file specified"},
    {3, u"the system cannot find the path specified"},
    {4, u"the system cannot open the file, too many open files"},
    {5, u"access is denied"},
    {6, u"the handle is invalid"},
    {7, u"the storage control blocks were destroyed"},
    {8, u"not enough storage is available to process this command"},
    {9, u"the storage control block address is invalid"},
    {10, u"the environment is incorrect"},
    {11, u"an attempt was made to load a program with an incorrect format"},
    {12, u"the access code is invalid"},
    {13, u"the data is invalid"},
    {14, u"not enough storage is available to complete this operation"},
    {15, u"the system cannot find the drive specified"},
    {16, u"the directory cannot be removed"},
    {17, u"the system cannot move the file to a different disk drive"},
    {18, u"there are no more files"},
    {19, u"the media is write protected"},
    {20, u"the system cannot find the device specified"},
    {21, u"the device is not ready"},
    {22, u"the device does not recognize the command"},
    {23, u"data error (cyclic redundancy check)"},
    {24, u"the program issued a command but the command length is incorrect"},
    {25, u"the drive cannot locate a specific area or track on the disk"},
    {26, u"the specified disk or diskette cannot be accessed"},
    {27, u"the drive cannot find the sector requested"},
    {29, u"the system cannot write to the specified device"},
    {30, u"the system cannot read from the specified device"},
    {31, u"a device attached to the system is not functioning"},
    {32, u"the process cannot access the file because it is being used by another process"},
    {33, u"the process cannot access the file because another process has locked a portion of the file"},
    {34, u"the wrong diskette is in the drive"},
    {36, u"too many files opened for sharing"},
    {38, u"reached end of file"},
    {39, u"the disk is full"},
    {50, u"the network request is not supported"},
    {51, u"the remote computer is not available"},
    {53, u"the network path was not found"},
    {54, u"the network is busy"},
    {55, u"the specified network resource or device is no longer available"},
    {65, u"network access is denied"},
    {80, u"the file exists"},
    {82, u"the directory or file cannot be created"},
    {88, u"a write fault occurred on the network"},
    {89, u"the system cannot start another process at this time"},
    {100, u"cannot create another system semaphore"},
    {108, u"the disk is in use or locked by another process"},
    {110, u"the system cannot open the device or file specified"},
    {111, u"the file name is too long"},
    {112, u"there is not enough space on the disk"},
    {122, u"the data area passed to a system call is too small"},
    {123, u"the filename, directory name, or volume label syntax is incorrect"},
    {126, u"the specified module could not be found"},
    {131, u"an attempt was made to move the file pointer before the beginning of the file"},
    {132, u"the file pointer cannot be set on the specified device or file"},
    {145, u"the directory is not empty"},
    {148, u"the path specified cannot be used at this time"},
    {155, u"cannot create another thread"},
    {161, u"the specified path is invalid"},
    {164, u"no more threads can be created in the system"},
    {167, u"unable to lock a region of a file"},
    {170, u"the requested resource is in use"},
    {183, u"cannot create a file when that file already exists"},
    {187, u"the specified system semaphore name was not found"},
    {203, u"the system could not find the environment option that was entered"},
    {206, u"the filename or extension is too long"},
    {267, u"the directory name is invalid"},
    {487, u"attempt to access invalid address"},
    {534, u"arithmetic result exceeded 32 bits"},
    {998, u"invalid access to memory location"},
    {1001, u"recursion too deep, stack overflowed"},
    {1005, u"the volume does not contain a recognized file system"},
    {1006, u"the volume for a file has been externally altered such that the opened file is no longer valid"},
    {1113, u"no mapping for the Unicode character exists in the target multi-byte code page"},
    {1117, u"the request could not be performed because of an I/O device error"},
    {1127, u"while accessing the hard disk, a disk operation failed even after retries"},
    {1130, u"not enough server storage is available to process this command"},
    {1131, u"a potential deadlock condition has been detected"},
    {1392, u"the file or directory is corrupt and non-readable"},
    {1393, u"the disk structure is corrupt and non-readable"},
};

// Both limits belong to the block. 200 lies between them but is excepted, and since it has no row
// either, it ends up with the fallback text.
constexpr std::uint32_t kBadProgramFirst = 188;
constexpr std::uint32_t kBadProgramLast = 202;
constexpr std::uint32_t kNotABadProgram = 200;
constexpr CStringView kBadProgramText = u"the operating system cannot run this application program";

constexpr bool IsBadProgramCode(std::uint32_t code)
{
    return code >= kBadProgramFirst && code <= kBadProgramLast && code != kNotABadProgram;
}

// Texts are numbered in order of code from 2, and the codes of a bad program share one number.
constexpr int kFallbackId = 1;
// Ends with a space because the code is appended directly.
constexpr CStringView kFallbackText = u"operation system error: ";

// Code 187 is in row 63 and gets 2 + 63 = 65. Code 203 is in row 64 and gets 2 + 64 + 1 = 67, the
// extra one leaving 66 free for the text of the bad program codes. The last row, 79, gets 82.
int TextId(size_t row, std::uint32_t code)
{
    const int first = kFallbackId + 1;
    return first + static_cast<int>(row) + (code > kBadProgramLast ? 1 : 0);
}

} // namespace

CString CQorDirMisc::OSErrorText(std::uint32_t code)
{
    // Points to the row of the code or, failing that, to the next higher one: 28 finds the row of
    // 29. A code above 1393 gives the end of the table.
    const auto* const beyond = std::ranges::lower_bound(kTexts, code, {}, [](const auto& row) { return row.first; });
    const size_t row = beyond - std::begin(kTexts);
    // Each code of the block lands on row 64, that of 203, and as none exceeds 202 they all get
    // number 66. The exact match below would miss them.
    if (IsBadProgramCode(code))
        return QorGetResStrObj(kQorSystemTextGroup, TextId(row, code), kBadProgramText);
    // The end has to be ruled out before the row is read.
    if (beyond != std::end(kTexts) && beyond->first == code)
        return QorGetResStrObj(kQorSystemTextGroup, TextId(row, code), beyond->second);
    // Shown as a signed number, so 0xFFFFFFFF reads as -1. Code 0 comes here too, as the table
    // starts at 2.
    return QorGetResStrObj(kQorSystemTextGroup, kFallbackId, kFallbackText) +
           Format(u"%d", static_cast<std::int32_t>(code));
}
