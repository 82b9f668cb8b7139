// What the ODBC driver decides from a server's answers alone, for servers that cannot be had here.
#include "platform/provider/drivers/odbc/odbc_connection.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;

namespace {

// Both accepted servers delimit names with a double quote and claim a level of SQL-92.
TEST(Odbc, AServerThatDelimitsNamesOtherwiseOrClaimsNoStandardIsRefusedByName)
{
    EXPECT_EQ(WhyNotStandardSql(u"PostgreSQL 15", u"\"", SQL_SC_SQL92_ENTRY), std::nullopt);
    EXPECT_EQ(WhyNotStandardSql(u"MariaDB 10.11", u"\"", SQL_SC_SQL92_FULL), std::nullopt);
    // ODBC reports a space when a server has no delimiter for names, hence "nothing" in the second
    // reason. The last server has the right quote but a conformance of 0, so the quote alone is
    // not enough.
    const std::tuple<CStringView, SQLUINTEGER, const char*> refused[] = {
        {u"`", SQL_SC_SQL92_FULL, "delimits names with ` where"},
        {u" ", SQL_SC_SQL92_ENTRY, "delimits names with nothing where"},
        {u"[", SQL_SC_SQL92_ENTRY, "delimits names with [ where"},
        {u"\"", 0, "claims no level of standard SQL"},
    };
    for (const auto& [quote, conformance, reason] : refused) {
        const std::optional<CString> why = WhyNotStandardSql(u"Other 1.0", quote, conformance);
        ASSERT_TRUE(why) << reason;
        EXPECT_THAT(ToUtf8(*why), AllOf(HasSubstr("Other 1.0"), HasSubstr(reason), HasSubstr("misread")));
    }
}

} // namespace
