/*
 * Checks reading and rewriting of ini files by comparing the values found and the exact bytes left
 * on disk. Most tests write a small file, open it through a CQorWinIni and look at the file again
 * after each change. Rewriting ends lines with CR LF and puts a line with a single blank before a
 * section, which explains the expected texts. The last test uses a file beside the program, shared
 * with other tests, and therefore takes a lock first.
 */
#include "sqlsupport/exception.h"
#include "sqlsupport/ini/win_ini.h"
#include "support/base_files.h"

#include <fstream>
#include <gmock/gmock.h>

namespace {

// The preset text survives when the key is not found, so a missing key can be told from one with
// an empty value.
CString ValueOf(CQorWinIni& ini, CStringView section, CStringView key)
{
    CString value = u"(none)";
    ini.GetValue(section, key, value);
    return value;
}

class Ini : public testing::Test {
protected:
    CQorWinIni With(std::string_view content) const { return CQorWinIni(FromPath(m_folder.Write("a.ini", content))); }
    std::string Content() const { return m_folder.Read("a.ini"); }

    TempFolder m_folder;
};

} // namespace

TEST_F(Ini, ReadsValuesByTheQuoteRule)
{
    // Quotes are taken off only when the same one stands at both ends, and blanks inside them are
    // kept. A single quote alone is no pair, and brackets or an equals sign within a value have no
    // meaning.
    const std::pair<std::string, CString> cases[] = {{"'x y'", u"x y"},   {"\" a \"  ", u" a "},
                                                     {"'x' y", u"'x' y"}, {"'", u"'"},
                                                     {"''", u""},         {"it's' [a=b]", u"it's' [a=b]"}};
    for (const auto& [written, expected] : cases) {
        // The section in the comment is ignored, names match without regard to case or outer
        // blanks, and the first of two equal keys wins, so the 2 is never seen.
        auto ini = With("; [B]\n [ A ] ; note\n Key 1 = " + written + "\n[a]\nkey 1=2");
        EXPECT_EQ(ValueOf(ini, u"a", u"KEY 1"), expected);
    }
}

// A line that means nothing hides none of the others, and stays in the file; a caller that takes failures as
// exceptions is told of it, and the file is left alone.
TEST_F(Ini, ALineThatMeansNothingIsReadPastAndKept)
{
    // Each case gives the content, the number of entries in section A, and the file after k is
    // added. In the fourth, the header counts although k stands before it, so x belongs to A and
    // not to B.
    const std::tuple<std::string, int, std::string> cases[] = {
        {"k=1\n[A]\nx=2", 1, "k=1\r\n \r\n[A]\r\nx=2\r\nk = v\r\n"},
        {"[A]\n=x\nx=2", 1, " \r\n[A]\r\n=x\r\nx=2\r\nk = v\r\n"},
        {"[A]\nnokey\nx=2", 1, " \r\n[A]\r\nnokey\r\nx=2\r\nk = v\r\n"},
        {"[B]\nk [A]\nx=2", 1, " \r\n[B]\r\n \r\nk [A]\r\nx=2\r\nk = v\r\n"},
        {"[A\n[A]\nx=2", 1, "[A\r\n \r\n[A]\r\nx=2\r\nk = v\r\n"},
    };
    for (const auto& [content, count, written] : cases) {
        SCOPED_TRACE(content);
        {
            // The handler has to be gone before the lenient half of the test, hence the inner
            // block. The file is then written anew and read by a fresh object.
            auto ini = With(content);
            const CQorExceptionHandler handler;
            EXPECT_EQ(ini.Load(u"A"), CQorWinIni::kNoSection);
            EXPECT_EQ(QorLastSupportError(), kQorCorruptIniFile);
            EXPECT_FALSE(ini.WriteEntry(u"A", u"k", u"v"));
            EXPECT_EQ(Content(), content);
        }
        auto ini = With(content);
        EXPECT_EQ(ini.Load(u"A"), count);
        EXPECT_EQ(QorLastSupportError(), kQorSuccess);
        EXPECT_EQ(ValueOf(ini, u"A", u"x"), u"2");
        EXPECT_TRUE(ini.WriteEntry(u"A", u"k", u"v"));
        EXPECT_EQ(Content(), written);
    }
}

TEST_F(Ini, AddsChangesAndDeletesKeepingTheOtherLines)
{
    auto ini = With("; top\n[A]\nK=1\nk=2\n\n[Empty]\n[B]\n; inner\nb=1\n; last");
    // Both K and k match, so both lines change, and each keeps its own spelling.
    EXPECT_TRUE(ini.WriteEntry(u"a", u"k", u"3"));
    EXPECT_TRUE(ini.WriteEntry(u"Empty", u"e", u" 'padded' "));
    EXPECT_TRUE(ini.WriteEntry(u"New", u"n", u"v"));
    // The comment inside B goes with the section, while the one after its last entry stays.
    EXPECT_TRUE(ini.Remove(u"B"));
    EXPECT_FALSE(ini.WriteEntry(u"A", u"missing", u""));
    EXPECT_EQ(Content(), "; top\r\n \r\n[A]\r\nK = 3\r\nk = 3\r\n \r\n[Empty]\r\ne = ' 'padded' '\r\n \r\n; last\r\n "
                         "\r\n[New]\r\nn = v\r\n");
    // On writing, the value got an outer pair of quotes to protect its blanks. Reading takes off
    // just that pair and leaves the inner one.
    EXPECT_EQ(ValueOf(ini, u"Empty", u"e"), u" 'padded' ");

    // An empty value deletes the entry. A section left without entries loads as none, which is not
    // an error.
    EXPECT_TRUE(ini.WriteEntry(u"New", u"n", u""));
    EXPECT_EQ(ini.Load(u"New"), CQorWinIni::kNoSection);
    EXPECT_EQ(QorLastSupportError(), kQorSuccess);
}

TEST_F(Ini, RefusesWhatItCannotHoldAndReportsAFailedWrite)
{
    CQorWinIni ini(FromPath(m_folder / "new"));
    ASSERT_TRUE(ini.WriteEntry(u"S", u"k", u"v"));
    // A break in the value would start a new section, and an equals sign in the key would move the
    // point where key and value are split.
    EXPECT_FALSE(ini.WriteEntry(u"S", u"k", u"v\n[Other]"));
    EXPECT_FALSE(ini.WriteEntry(u"S", u"a=b", u"v"));
    EXPECT_FALSE(ini.WriteEntry(u"S\r", u"k", u"v"));
    EXPECT_EQ(m_folder.Read("new.INI"), " \r\n[S]\r\nk = v\r\n");

    // The file has 15 bytes and would grow to 33, beyond the limit of 20. The old value must
    // outlive the failed write.
    EXPECT_FALSE((FullDisk(20), ini.WriteEntry(u"S", u"k", u"a much longer value")));
    CString value;
    EXPECT_TRUE(ini.GetValue(u"S", u"k", value));
    EXPECT_EQ(value, u"v");
}

TEST(ConfigOld, AQualifiedSectionHidesThePlainOne)
{
    const auto file = ProgramFolder() / "qor.ini";
    CQorFile turn; // other tests use the same file
    // The lock on the side file is held until turn is destroyed at the end of the test, after the
    // shared file has been removed.
    ASSERT_TRUE(turn.Open(FromPath(file) + u".turn", CQorFile::kWrite | CQorFile::kOpenAlways) && turn.Lock(0, 1));
    std::ofstream(file) << "[QEL_R13]\na=1\nb=1\n[qel_r13.winnt]\na=2\n";

    CQorConfigOld ini;
    EXPECT_EQ(ValueOf(ini, u"QEL_R13", u"a"), u"2");
    // The qualified section replaces the plain one as a whole: b is not looked up there.
    EXPECT_EQ(ValueOf(ini, u"QEL_R13", u"b"), u"(none)");
    EXPECT_TRUE(ini.RemoveSection(u"QEL_R13"));
    // Only the qualified section was removed, so the plain one with its two entries comes to
    // light.
    EXPECT_EQ(ini.Load(u"QEL_R13"), 2);

    std::filesystem::remove(file);
    EXPECT_EQ(ini.Load(u"QEL_R13"), CQorWinIni::kNoSection);
    EXPECT_EQ(QorLastSupportError(), kQorNoConfiguration);
}
