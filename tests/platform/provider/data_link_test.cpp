/*
 * Checks that connection strings of name=value items survive being written, parsed and stored, and
 * that the passwords in them can be found, removed and masked. The tests parse or build a DataLink
 * and compare its values or its text. Masking also runs on raw text that need not parse.
 */
#include "platform/provider/data_link.h"
#include "support/base_files.h"

#include <gtest/gtest.h>

namespace {

TEST(DataLink, AnyValueSurvivesBeingWrittenAndParsed)
{
    // These values hold what the syntax itself uses: outer spaces, semicolons, equals signs,
    // quotes and braces.
    for (const CString value : {u"plain", u" padded ", u"a;b=c", u"\"it's\"", u"Driver={x};Server=y", u"two\nlines"}) {
        DataLink link;
        link.Set(u"First", value);
        link.Set(u"Last", u"1");
        const auto parsed = DataLink::Parse(link.ToString());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->Get(u"FIRST"), value);
        EXPECT_EQ(parsed->Get(u"last"), u"1");
    }
    // The empty item is dropped, A=2 replaces the value of a but keeps its place and spelling, and
    // the doubled quote in 'x''y' reads as one.
    EXPECT_EQ(DataLink::Parse(u" a = 1 ;; b = 'x''y' ;A=2;")->ToString(), u"a=2;b=\"x'y\"");
    for (const CStringView malformed : {u"park.db", u"a=1;b", u"=1", u"a=\"open", u"a='x'y"})
        EXPECT_FALSE(DataLink::Parse(malformed)) << ToUtf8(malformed);
}

TEST(DataLink, APasswordIsFoundRemovedAndMaskedWhereverItStands)
{
    // In the last case Password() reports nothing for the name inside pqopt, yet the text must
    // still vanish from both outputs.
    const std::pair<CStringView, CStringView> cases[] = {
        {u"Password=secret;Mode=Read", u"secret"},
        {u"pwd = secret ;Mode=Read", u"secret"},
        {u"Password=\"a\"\";secret\";Mode=Read", u"a\";secret"},
        {u"Extended Properties=\"DSN=x;PWD=secret;Port=1\";Mode=Read", u"secret"},
        {u"Mode=Read;Extended Properties=\"DSN=x;Password={a}};secret}\"", u"a};secret"},
        {u"Extended Properties=\"DSN=x;pqopt={sslpassword=secret};Port=1\";Mode=Read", u""},
    };
    for (const auto& [text, password] : cases) {
        const DataLink link = *DataLink::Parse(text);
        EXPECT_EQ(link.Password(), password);
        for (const CString& shown : {link.WithoutPassword().ToString(), MaskPasswords(text)}) {
            EXPECT_EQ(shown.find(u"secret"), CString::npos) << ToUtf8(shown);
            EXPECT_NE(shown.find(u"Mode=Read"), CString::npos) << ToUtf8(shown);
        }
    }
    // Parse refuses an open quote, so masking cannot depend on it: all from the value to the end
    // is hidden.
    EXPECT_EQ(MaskPasswords(u"Password=\"open;secret"), u"Password=********");
}

TEST(DataLink, AnEchoHidesThePasswordAndKeepsEverythingElse)
{
    // The value is replaced where it stands, along with its quotes or braces. The apostrophe in
    // O'Neil must not count as an opening quote.
    const std::pair<CStringView, CStringView> cases[] = {
        {u"Extended Properties=\"DSN=x;PWD=secret\";Mode=Read",
         u"Extended Properties=\"DSN=x;PWD=********\";Mode=Read"},
        {u"Mode=Read;Extended Properties=\"DSN=x;Password={a}};secret}\"",
         u"Mode=Read;Extended Properties=\"DSN=x;Password=********\""},
        {u"Extended Properties=\"Driver={A B};PWD={s;x};Server=h\";User ID=u",
         u"Extended Properties=\"Driver={A B};PWD=********;Server=h\";User ID=u"},
        {u"dbnConfigure park \"Extended Properties='PWD = \"s\"; Port=1'\"",
         u"dbnConfigure park \"Extended Properties='PWD =********; Port=1'\""},
        {u"User ID=O'Neil;Password=x;Name='y'", u"User ID=O'Neil;Password=********;Name='y'"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(MaskPasswords(text), shown) << ToUtf8(text);
}

TEST(DataLink, FilesAreUtf16PrivateAndFreeOfPasswords)
{
    const TempFolder folder;
    std::error_code error;
    const DataLink link = *DataLink::Parse(u"Provider=ODBC;User ID=Zoë;Password=x;Extended Properties=\"DSN=a;PWD=y\"");
    ASSERT_TRUE(WriteDataLinkFile(folder / "a.UDL", link, error));
    // FF FE marks little-endian UTF-16. The length is given because the expected bytes contain
    // zeros, which would end a C string.
    EXPECT_TRUE(folder.Read("a.UDL").starts_with(std::string("\xFF\xFE[\0o\0l\0", 8)));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder / "a.UDL").permissions(), perms::owner_read | perms::owner_write);
    EXPECT_EQ(ReadDataLinkFile(folder / "a.UDL", error)->ToString(),
              u"Provider=ODBC;User ID=Zoë;Extended Properties=\"DSN=a\"");

    // UTF-8 without a mark is read too, and a password typed by hand is kept: it is writing that
    // leaves it out.
    const auto byHand = ReadDataLinkFile(folder.Write("b.UDL", "[oledb]\n; a note\nUser ID=Zoë;Password=old\n"), error);
    EXPECT_EQ(byHand->Password(), u"old");
    // After the mark stands a single byte, half a UTF-16 unit.
    EXPECT_FALSE(ReadDataLinkFile(folder.Write("c.UDL", "\xFF\xFE["), error));
    EXPECT_EQ(error, std::errc::bad_message);
    EXPECT_FALSE(ReadDataLinkFile(folder / "missing.UDL", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(WriteDataLinkFile(folder / "missing/a.UDL", link, error));
}

} // namespace
