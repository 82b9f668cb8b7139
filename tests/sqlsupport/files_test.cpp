/*
 * Exercises file access and path lookup against real files in a temporary folder, which is deleted
 * when each test ends. The calls report failure by returning false, and the cause is then read
 * from QorLastSupportError and QorLastOSError, so each check of a cause has to follow its failing
 * call directly. The last test also changes the environment and the system path, which belong to
 * the whole process, and puts both back.
 */
#include "sqlsupport/files/dir_misc.h"
#include "sqlsupport/files/qor_file.h"
#include "support/base_files.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A failed open marks the test as failed but does not stop it, so the caller still gets a file
// object, which is then not open.
CQorFile Opened(const std::filesystem::path& path, unsigned mode)
{
    CQorFile file;
    EXPECT_TRUE(file.Open(FromPath(path), mode));
    return file;
}

} // namespace

TEST(QorFile, ReadsLinesEndedByAnyRunOfBreaks)
{
    // A run of breaks ends one line however long it is: the blank line between a and b vanishes,
    // while the two leading breaks give one empty line. The byte 1A ends the text and is not part
    // of the last line.
    const std::pair<std::string, std::vector<CString>> cases[] = {
        {"a\r\n\r\nb\r\n", {u"a", u"b"}}, {"a\nb", {u"a", u"b"}}, {"\n\n\xC3\xA4\x1A", {u"", u"\u00E4"}}, {"", {}}};
    const TempFolder folder;
    for (const auto& [content, expected] : cases) {
        CQorFile file = Opened(folder.Write("f", content), CQorFile::kRead);
        std::vector<CString> lines;
        for (CString line; file.ReadLine(line);)
            lines.push_back(line);
        EXPECT_EQ(lines, expected);
        // ReadLine also returns false on a failure, so this shows that the loop stopped at the end
        // of the file.
        EXPECT_EQ(QorLastSupportError(), kQorEndOfFile);
    }
}

TEST(QorFile, SaysWhyItFailed)
{
    const TempFolder folder;
    CQorFile file;
    EXPECT_FALSE(file.Open(FromPath(folder / "missing"), CQorFile::kRead));
    EXPECT_EQ(CQorDirMisc::OSErrorText(QorLastOSError()), u"the system cannot find the file specified");

    file = Opened(folder.Write("f", "1234"), CQorFile::kWrite);
    // An object that is already open refuses a second Open by itself, so no system error goes with
    // it.
    EXPECT_FALSE(file.Open(FromPath(folder / "f"), CQorFile::kRead));
    EXPECT_EQ(QorLastSupportError(), kQorInternalError);
    EXPECT_EQ(QorLastOSError(), 0U);

    char buffer[10];
    // The file is open for writing only, so the system refuses the first read. After that the
    // object counts as being at its end, and the second read reports this instead.
    EXPECT_FALSE(file.Read(buffer));
    EXPECT_EQ(QorLastSupportError(), kQorOperatingSystemError);
    EXPECT_FALSE(file.Read(buffer));
    EXPECT_EQ(QorLastSupportError(), kQorEndOfFile);

    // The comma keeps the temporary FullDisk alive until the whole condition has been evaluated,
    // so the limit covers the write and is lifted before the next statement. The text has 18
    // bytes, more than the 6 allowed.
    EXPECT_FALSE((FullDisk(6), file.Write("only two bytes fit")));
    EXPECT_EQ(QorLastSupportError(), kQorOperatingSystemError);
    EXPECT_EQ(CQorDirMisc::OSErrorText(QorLastOSError()), u"there is not enough space on the disk");
}

TEST(QorFile, ADuplicateKeepsTheFileOpen)
{
    const TempFolder folder;
    CQorFile file = Opened(folder.Write("f", "old content"), CQorFile::kWrite | CQorFile::kCreate);
    const auto twin = file.duplicate();
    file.Close();
    // The first call writes a, b, CR, LF. Three bytes back from the end is the b, so the empty
    // line's CR LF replaces b and CR, which leaves a, CR, LF, LF.
    EXPECT_TRUE(twin->WriteString(u"ab") && twin->Seek(-3, File::Origin::End) && twin->WriteString(u""));
    EXPECT_EQ(folder.Read("f"), "a\r\n\n");
}

TEST(QorFile, AReaderWaitsForAnotherProcessThatWrites)
{
    const TempFolder folder;
    const auto path = folder.Write("f", "x");
    CQorFile writer = Opened(path, CQorFile::kWrite);
    ASSERT_TRUE(writer.Lock(10, 2));
    // The child inherits the open file and with it the lock, so closing the writer here does not
    // release it. The child leaves through _exit because a normal return would run the destructors
    // and delete the folder under the parent.
    const pid_t holder = fork();
    if (holder == 0) {
        pause();
        _exit(0);
    }
    writer.Close();

    CQorFile reader = Opened(path, CQorFile::kRead);
    EXPECT_FALSE(reader.Lock(10, 1, 100ms));
    EXPECT_EQ(QorLastSupportError(), kQorLockTimeout);

    // The lock goes only when the child dies, 150 ms from now, so the Lock without a time limit
    // below has to wait for it. The thread is joined before the objects it refers to are
    // destroyed.
    const std::jthread release([&] {
        std::this_thread::sleep_for(150ms);
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
    });
    EXPECT_TRUE(reader.Lock(10, 1));
}

TEST(DirMisc, FindsFilesButNeverFolders)
{
    const TempFolder folder;
    const auto wanted = folder.Write("second/Wanted.dat", "");
    folder.Write("first/wanted.dat/inside", "");
    const std::string tooLong(5000, 'x');
    // The search has to get past an entry too long for the system, an empty entry, and a folder
    // that bears the wanted name, before it reaches the file in second, whose name differs in
    // case.
    setenv("KRVN", (tooLong + "::" + (folder / "first").native() + ':' + (folder / "second/").native()).c_str(), 1);

    EXPECT_EQ(CQorDirMisc::FindFile(u"wanted.dat"), FromPath(wanted));
    EXPECT_FALSE(CQorDirMisc::FindFile(u"/wanted.dat"));
    const auto earlier = folder.Write("third/WANTED.DAT", "");
    QorSetSysPath(FromPath(folder / "third"));
    EXPECT_EQ(CQorDirMisc::FindFile(u"wanted.dat"), FromPath(earlier)) << "the system path comes first";
    QorSetSysPath(std::nullopt);
    unsetenv("KRVN");
    EXPECT_FALSE(CQorDirMisc::FindFile(u"wanted.dat"));

    CString full;
    EXPECT_TRUE(CQorDirMisc::FullPath(FromPath(folder / "first/../second"), full));
    EXPECT_EQ(full, FromPath(folder / "second/"));
    EXPECT_TRUE(CQorDirMisc::DeleteFile(FromPath(wanted)));
    // The full path of a file that is gone is refused, not merely computed from the text.
    EXPECT_FALSE(CQorDirMisc::FullPath(FromPath(wanted), full));
    EXPECT_EQ(QorLastSupportError(), kQorPathNotFound);
    EXPECT_EQ(CQorDirMisc::OSErrorText(200), u"operation system error: 200");
}
