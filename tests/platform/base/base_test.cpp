#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "platform/base/resources.h"
#include "res/strings/common.h"
#include "support/base_files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(Text, SurvivesTheRoundTripThroughUtf8)
{
    for (const CString text : {u"", u"plain", u"Gr\u00FC\u00DFe \u6728 \U0001F333", u"\uFEFFmarked"})
        EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_FALSE(IsValidUtf8("cut \xE6\x9C"));
}

TEST(Text, IgnoresLetterCaseBeyondAscii)
{
    EXPECT_TRUE(EqualsNoCase(u"\u00C4pfel", u"\u00E4PFEL"));
    EXPECT_LT(CompareNoCase(u"room", u"ROOM2"), 0);
    EXPECT_GT(CompareNoCase(u"b", u"A"), 0);
    EXPECT_EQ(FindNoCase(u"an Oak, an oak", u"OAK", 4), 11U);
}

TEST(Text, SplitsQuotesAndReadsNumbers)
{
    EXPECT_THAT(Split(u"a,,b,", u','), ElementsAre(u"a", u"", u"b", u""));
    EXPECT_EQ(Quoted(u"O'Brien", u'\''), u"'O''Brien'");
    EXPECT_EQ(ParseInteger(u" +9007199254740993 "), 9007199254740993);
    for (const CString bad : {u"", u"2nd", u"+-1", u"99999999999999999999"})
        EXPECT_FALSE(ParseInteger(bad));
    EXPECT_EQ(LeadingInteger(u" 2nd"), 2);
}

TEST(Format, FillsByTypeAndNeverReadsDataAsAFormat)
{
    EXPECT_EQ(Format(u"%-8d%-8s %s", 42, "42000", u"100%s"), u"42      42000    100%s");
    EXPECT_EQ(Format(u"%04d|%3ld|%X|%.2f|%%", -5, 7L, 255, 1.5), u"-005|  7|FF|1.50|%");
    EXPECT_EQ(Format(u"%d %s %s", u"text", 5), u"text 5 ");
}

TEST(CodePage, DecodesOrRefuses)
{
    EXPECT_EQ(DecodeCodePage(932, "\x81\x40"), u"\u3000");
    EXPECT_EQ(DecodeCodePage(1361, "\x88\x61"), u"\uAC00");
    EXPECT_FALSE(DecodeCodePage(932, "\x81"));
    EXPECT_FALSE(DecodeCodePage(7, "a"));
}

TEST(Files, AFailedReplaceLeavesTheOldFileAndNothingElse)
{
    const TempFolder folder;
    const auto path = folder.Write("a.txt", "old");
    const auto error = (FullDisk(4), ReplaceFile(path, "far too long"));

    EXPECT_EQ(SystemErrorNumber(error), 112U);
    EXPECT_EQ(folder.Read("a.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);

    EXPECT_FALSE(ReplaceFile(path, "new", FileAccess::OwnerOnly));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FindIgnoringCase(folder / "A.TXT"), path);
}

TEST(Files, AReplaceRemovesWhatEndedWritersOfThatFileLeftBehind)
{
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    const std::string running = std::to_string(getppid());

    const TempFolder folder;
    const auto path = folder.Write("a.txt", "old");
    const std::pair<std::string, bool> drafts[] = {
        {"a.txt.new" + dead, false}, {"a.txt.new" + running, true},    {"b.txt.new" + dead, true},
        {"a.txt.new0" + dead, true}, {"a.txt.new" + dead + "x", true}, {"a.txt.new-" + dead, true},
    };
    for (const auto& [name, kept] : drafts)
        folder.Write(name, "draft");
    ASSERT_FALSE(ReplaceFile(path, "new"));
    EXPECT_EQ(folder.Read("a.txt"), "new");
    for (const auto& [name, kept] : drafts)
        EXPECT_EQ(fs::exists(folder / name), kept) << name;
}

// A writer at work holds a lock on its draft; a draft that nobody holds is left over, even where its writer's number
// now belongs to a running process. Where no file is replaced, a start or an open does the same.
TEST(Files, TheDraftsOfEndedWritersGoWhereverTheyLie)
{
    const TempFolder folder;
    const std::string running = std::to_string(getppid());
    const auto written = folder.Write("sub/b.json.new" + running, "written by a process that ended long ago");
    fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    const auto young = folder.Write("sub/c.json.new" + running, "its writer has only just made it");
    const auto held = folder.Write("d.kvd.new" + running, "being written");
    fs::last_write_time(held, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    const int writer = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);

    RemoveDraftsOfEndedWritersIn(folder.Path());
    EXPECT_FALSE(fs::exists(written));
    EXPECT_TRUE(fs::exists(young));
    EXPECT_TRUE(fs::exists(held));
    close(writer);
    RemoveDraftsOfEndedWriters(folder / "d.kvd");
    EXPECT_FALSE(fs::exists(held));
}

TEST(Registry, KeepsValuesAcrossRunsAndReportsAFailedWrite)
{
    const TempFolder folder;
    ASSERT_TRUE(SetProfileFolder(folder / "profile"));
    EXPECT_TRUE(CZpUiRegistryWriteAccess(u"Key").SetDWord(u"Number", -1));
    EXPECT_TRUE(CZpUiRegistryWriteAccess(u"KEY").SetString(u"Text", u"\u00E4"));

    SetProfileFolder(folder / "profile");
    EXPECT_EQ(CZpUiRegistryAccess(u"key").GetDWord(u"number"), -1);
    EXPECT_EQ(CZpUiRegistryAccess(u"key").GetString(u"text"), u"\u00E4");
    EXPECT_FALSE(CZpUiRegistryAccess(u"key").GetDWord(u"text"));

    fs::remove_all(folder / "profile");
    EXPECT_FALSE(CZpUiRegistryWriteAccess(u"Key").SetDWord(u"Other", 1));
    EXPECT_FALSE(CZpUiRegistryAccess(u"Key").GetDWord(u"Other"));
    SetProfileFolder({});
}

// A file cut short is kept aside once, with word of it; what stands whole of it stays, and a write adds to that.
TEST(Registry, ADamagedFileIsKeptAsideAndWhatCanBeReadOfItStays)
{
    const TempFolder folder;
    ASSERT_TRUE(SetProfileFolder(folder / "profile"));
    CZpUiRegistryWriteAccess(u"First").SetDWord(u"a", 1);
    CZpUiRegistryWriteAccess(u"Second").SetString(u"b", u"two");
    CZpUiRegistryWriteAccess(u"Third").SetDWord(u"c", 3);
    const std::string whole = ReadWholeFile(folder / "profile/settings.json").value();
    std::vector<DamagedSettings> told;
    SetSettingsDamageHandler([&](const DamagedSettings& damage) { told.push_back(damage); });

    const std::pair<std::string, std::vector<CString>> cases[] = {
        {whole.substr(0, whole.find("\"c\"")), {u"First", u"Second"}},
        {whole.substr(0, 3), {}},
        {"\xff not even text", {}},
    };
    for (const auto& [cut, readable] : cases) {
        SCOPED_TRACE(cut);
        told.clear();
        folder.Write("profile/settings.json", cut);
        SetProfileFolder(folder / "profile");
        EXPECT_EQ(CZpUiRegistryAccess(u"First").GetDWord(u"a").has_value(), readable.size() > 0);
        EXPECT_EQ(CZpUiRegistryAccess(u"Second").GetString(u"b").has_value(), readable.size() > 1);
        EXPECT_FALSE(CZpUiRegistryAccess(u"Third").GetDWord(u"c"));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_EQ(told[0].keysKept, readable.size());
        EXPECT_EQ(ReadWholeFile(told[0].keptAs), cut);

        EXPECT_TRUE(CZpUiRegistryWriteAccess(u"Fourth").SetDWord(u"d", 5));
        SetProfileFolder(folder / "profile");
        EXPECT_EQ(CZpUiRegistryAccess(u"Fourth").GetDWord(u"d"), 5);
        EXPECT_EQ(CZpUiRegistryAccess(u"First").GetDWord(u"a").has_value(), readable.size() > 0);
        EXPECT_EQ(told.size(), 1U);
    }
    EXPECT_TRUE(fs::exists(folder / "profile/settings.json.damaged3"));
    SetSettingsDamageHandler(nullptr);
    SetProfileFolder({});
}

TEST(Resources, ComeFromTheLibraryAndABadFileIsRefused)
{
    EXPECT_EQ(LoadString(IDS_PRODUCT_NAME), u"dbNexus");
    EXPECT_THAT(ParseResourceLines(uR"(  item 1 "a \"b\"\n" "")").at(0).fields,
                ElementsAre(u"item", u"1", u"a \"b\"\n", u""));

    const TempFolder folder;
    const std::string whole = ReadWholeFile(DBNEXUS_BIN_DIR "/qelloc.dll").value();
    EXPECT_FALSE(ResourceLibrary::Open(folder / "missing.dll"));
    EXPECT_FALSE(ResourceLibrary::Open(folder.Write("cut.dll", whole.substr(0, whole.size() / 2))));
}
