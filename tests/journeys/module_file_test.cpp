// The built module, loaded from its file into a host that runs in this process.
#include "host/api/command_stack.h"
#include "host/api/dynamic_linker.h"
#include "host/api/menus.h"
#include "host/api/variables.h"
#include "journeys/module_names.h"
#include "support/data_source.h"
#include "support/host_fixture.h"

using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

constexpr CStringView kModule = u"JexDlg.kvx";

// A base of the fixture, so that the database outlives the module.
struct Database {
    SqliteSource park{"create table trees (id integer primary key); insert into trees values (1), (2)"};
};

class ModuleFile : protected Database, public HostFixture {
protected:
    void SetUp() override
    {
        // The data link gives the database the name "park", by which the commands below refer to
        // it.
        park.WriteDataLink(getDbWorkSpaceFilesLocation(), u"park");
        ASSERT_TRUE(linker.loadModule(kModule)) << TakeOutput();
    }

    // Walks the menu tree depth first. An item that starts with "call " has to name a menu
    // function, and another item of the type Command has to name a command. The remaining items,
    // such as a popup, are checked only through their children.
    void ExpectKnownCommands(const std::vector<YkMenuItem>& items)
    {
        constexpr CStringView kCall = u"call ";
        for (const YkMenuItem& item : items) {
            ExpectKnownCommands(item.items);
            if (item.command.starts_with(kCall)) {
                EXPECT_TRUE(linker.findMenuFunction(item.command.substr(kCall.size()))) << ToUtf8(item.command);
            } else if (item.type == YkMenuItem::Type::Command) {
                EXPECT_TRUE(ykedCommandStack()->lookupCommand(item.command)) << ToUtf8(item.command);
            }
        }
    }

    // Initialised after the base classes, so HostFixture is already set up when the linker is
    // fetched.
    YkRxDynamicLinker& linker = *ykrxDynamicLinker();
};

TEST_F(ModuleFile, OffersEveryCommandInOrderAndEveryMenuFunction)
{
    std::vector<std::string> names;
    for (const YkEdCommand& command : ykedCommandStack()->commands()) {
        names.push_back(ToUtf8(command.localName));
        // The global name is the local one with an underscore in front, such as "_dvLink". Only
        // dvSort goes without it.
        EXPECT_EQ(ToUtf8(command.globalName), (names.back() == "dvSort" ? "" : "_") + names.back());
        EXPECT_EQ(command.flags, names.back() == "dvLink" ? 0x10005 : 5) << names.back();
    }
    // The order counts: a new command has to stand in kCommandNames at the place where the module
    // registers it.
    EXPECT_THAT(names, ElementsAreArray(kCommandNames));
    for (const char* name : kMenuFunctionNames)
        EXPECT_TRUE(linker.findMenuFunction(FromUtf8(name))) << name;
}

TEST_F(ModuleFile, EveryMenuItemNamesSomethingThatExists)
{
    // The menu group is looked up only after this command has run.
    Run(u"dbNexus");
    const YkMenuGroup* group = ykedMenuGroups().find(u"dbNexus");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->popups.size(), 2U);
    ExpectKnownCommands(group->popups);
}

TEST_F(ModuleFile, IsUnloadedInTheMiddleOfWorkAndGoesOnWhenLoadedAgain)
{
    AddCircles(2);
    Run(u"set CMDDIA 0");
    // Defined once, before the loop: the second round relies on the template outliving the module.
    Run(u"dbnDefineLT", {u"park", u"", u"", u"trees", u"Trees", u"id"});
    for (int round = 1; round <= 2; ++round) {
        Run(u"dbNexus");
        Run(u"dbnEditLinkedTable", {u"Trees"});
        Run(u"dvSelectRows", {u"First"});
        // Round 1 links the first row to object 1, round 2 the same row to object 2. The count of
        // linked objects is therefore 1 and then 2, and the 2 shows that the first link survived
        // the unloading.
        Run(u"dvLink", {ToText(round)});
        Run(u"dvSelectRows", {u"First"});
        Run(u"dvViewLObjects");
        EXPECT_EQ(UserI(1), round) << TakeOutput();
        Run(u"dvAutoViewRecords", {u"1"});
        Run(u"dvFind");

        ASSERT_TRUE(linker.unloadModule(kModule));
        EXPECT_THAT(ykedCommandStack()->commands(), IsEmpty());
        // Selecting, changing drawings and reloading menus would call into the module if it had
        // left a callback behind. "new" and "close" cancel out, so the next round goes on in the
        // first drawing.
        for (const CStringView line : {u"select 1", u"select none", u"new", u"close", u"reload-menus"})
            Run(line);
        ASSERT_TRUE(linker.loadModule(kModule));
    }
}

} // namespace
