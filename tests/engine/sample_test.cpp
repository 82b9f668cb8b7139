/*
 * Sets up the sample in the profile folder with its own script, opens its drawing, and checks that
 * its links have no problems and that its labels reload without modifying the drawing.
 */
#include "engine/engine.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "support/engine_fixture.h"

namespace {

class Sample : public EngineFixture {};

TEST_F(Sample, ItsLinksAndLabelsAreInStepWithItsDatabase)
{
    const std::string setUp = "'" DBNEXUS_SOURCE_DIR "/samples/set_up' '" + ProfileFolder().string() + "' >/dev/null";
    ASSERT_EQ(std::system(setUp.c_str()), 0);
    Run(u"open " + FromPath(ProfileFolder() / "samples/park.kvd"));

    ASSERT_EQ(CQelObj::getL().getFullTabList().size(), 3U);
    for (const auto& linkTemplate : CQelObj::getL().getFullTabList()) {
        CQelCTable table;
        CQelCSynch problems;
        EXPECT_TRUE(table.init(*linkTemplate) && table.synch(problems));
        EXPECT_EQ(problems.getQty(), 0);
    }
    QelReloadCount count;
    EXPECT_TRUE(qelUpiLabelReload(*qelUpiLSelFilterByAllLabelTemplate(), count));
    // Some labels must really be reloaded, or the unmodified drawing below would prove little.
    EXPECT_GT(count.reloaded, 0);
    EXPECT_FALSE(Drawing().isModified());
}

} // namespace
