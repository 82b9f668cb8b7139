#include "provider_fixture.h"

using testing::HasSubstr;

namespace {

class MariaDb : public ProviderFixture {
protected:
    void SetUp() override
    {
        if (!MariaDbSource::IsAvailable())
            GTEST_SKIP() << MariaDbSource::kHowToStart;
        source = std::make_unique<MariaDbSource>(R"(
            CREATE TABLE "order lines" ("order" INT, line INT, note VARCHAR(20), PRIMARY KEY ("order", line));
            INSERT INTO "order lines" VALUES (1, 1, 'a\b'), (1, 2, 'c'))");
        session = source->Connect();
    }
};

// In its own mode the server would take "order" for a text, and every row would match.
TEST_F(MariaDb, TheSessionReadsStandardSqlWhateverTheUserSets)
{
    for (const char* sql : {"SET sql_mode = ''", "SET SESSION sql_mode = 'TRADITIONAL'"}) {
        Execute(sql);
        EXPECT_EQ(Text(*Open(R"(select "note" || '!' from "order lines" where "line" = 1)")), "a\\b!") << sql;
        EXPECT_EQ(Text(*Open(R"(select note from "order lines" where note = 'a\b')")), "a\\b") << sql;
    }
    const auto rows = Edit(R"(select * from "order lines" order by "line" desc)");
    EXPECT_EQ(Set(*rows, 0, 2, Int(3)), S_OK) << Errors();
    EXPECT_EQ(Text(*rows), "1|3|c\n1|1|a\\b");
}

} // namespace
