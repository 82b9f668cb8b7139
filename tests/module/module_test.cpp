#include "engine/system.h"
#include "host/api/command_stack.h"
#include "host/api/menus.h"
#include "res/strings/module.h"
#include "shell/globals.h"
#include "shell/host_helpers.h"
#include "shell/script_results.h"
#include "support/module_fixture.h"

#include <map>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ModuleStart : public HostFixture {};
class RunningModule : public ModuleFixture {};

TEST_F(ModuleStart, FailsWithOneLineWhenTheEngineIsMissingOrAStranger)
{
    ykrxDynamicLinker()->addBuiltInModule(kQelModuleName, nullptr);
    EXPECT_EQ(ykrxEntryPoint(kYkInitApp, nullptr), 3);
    EXPECT_EQ(TakeOutput(), "Unable to load qel.kvx. JexDlg will now unload\n");

    ykrxDynamicLinker()->addBuiltInModule(kQelModuleName, [](int, void*) {
        ykrxSysRegistry()->put(kQelRegistryEntry, std::make_shared<YkRxObject>());
        return 0;
    });
    EXPECT_EQ(ykrxEntryPoint(kYkInitApp, nullptr), 3);
    EXPECT_EQ(TakeOutput(), "Unable to get interface to QEL. JexDlg will now unload\n");
    EXPECT_THAT(ykedCommandStack()->commands(), IsEmpty());

    EXPECT_EQ(ykrxEntryPoint(kYkUnloadApp, nullptr), 0);
    EXPECT_FALSE(ykrxServiceIsRegistered(u"JexDlg"));
}

TEST_F(RunningModule, UnloadsCompletelyAndStartsAgain)
{
    YkRxDynamicLinker& linker = *ykrxDynamicLinker();
    const size_t commands = ykedCommandStack()->commands().size();
    EXPECT_TRUE(linker.isAppMDIAware(kModuleFileName));
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(dbnDataViewManager);
        Run(u"_dbNexus");
        ASSERT_TRUE(linker.unloadModule(kModuleFileName));
        EXPECT_THAT(ykedCommandStack()->commands(), IsEmpty());
        EXPECT_FALSE(linker.isLoaded(kQelModuleName));
        EXPECT_FALSE(ykedMenuGroups().find(u"dbNexus"));
        EXPECT_FALSE(dbnDataViewManager);
        ASSERT_TRUE(linker.loadModule(kModuleFileName));
        EXPECT_EQ(ykedCommandStack()->commands().size(), commands);
    }
    EXPECT_THAT(TakeOutput(), testing::Not(testing::HasSubstr("Error")));
}

std::vector<CString> LastFourPopups()
{
    std::vector<CString> tags;
    for (const YkMenuItem* popup : std::span(ykedMenuBar().popups()).last(4))
        tags.push_back(popup->tag);
    return tags;
}

TEST_F(RunningModule, PopupsGoOnceAndInOrderBeforeTheWindowMenu)
{
    dbnKrvnMenu.createDataViewMenu();
    EXPECT_FALSE(ykedMenuGroups().find(u"dbNexus")) << "the data view does not load the group";

    ASSERT_TRUE(dbnKrvnMenu.GetMenuGroup(false));
    for (int twice = 0; twice < 2; ++twice) {
        dbnKrvnMenu.createDataViewMenu();
        dbnKrvnMenu.InsertConnectMenu();
    }
    EXPECT_THAT(LastFourPopups(), ElementsAre(u"ID_MndbNexus", u"ID_MndvDataView", u"ID_MnWindow", u"ID_MnHelp"));

    for (int item = 1; item <= static_cast<int>(eDataViewMenuItem::Replace); ++item)
        EXPECT_TRUE(dbnKrvnMenu.GetDataViewMenuItem(static_cast<eDataViewMenuItem>(item))) << item;
    EXPECT_EQ(dbnKrvnMenu.GetDataViewMenuItem(eDataViewMenuItem::Replace)->command, u"dvReplace");
    EXPECT_EQ(dbnKrvnMenu.GetDataViewMenuItem(eDataViewMenuItem::LinkAndLabel)->command, u"dvLinkPlace");

    dbnKrvnMenu.removeDataViewMenu();
    EXPECT_FALSE(dbnKrvnMenu.GetDataViewMenuItem(eDataViewMenuItem::Find));
    dbnKrvnMenu.UnloadMenuGroup();
    EXPECT_FALSE(dbnKrvnMenu.FindPopupInMenuBar(CQelKrvnMenu::kMainPopup));
}

// Collects the shortcuts of the items, and fails where two items of one menu answer to the same letter.
void CheckKeys(const YkMenuItem& popup, std::map<CString, CString>& shortcuts)
{
    std::map<char16_t, CString> letters;
    for (const YkMenuItem& item : popup.items) {
        if (const size_t amp = item.text.find(u'&'); amp != CString::npos && amp + 1 < item.text.size()) {
            const auto [known, added] = letters.emplace(ToLower(item.text.substr(amp + 1, 1))[0], item.text);
            EXPECT_TRUE(added) << ToUtf8(popup.text + u": " + known->second + u" and " + item.text);
        }
        if (!item.shortcut.empty()) {
            const auto [known, added] = shortcuts.emplace(item.shortcut, item.text);
            EXPECT_TRUE(added) << ToUtf8(item.shortcut + u": " + known->second + u" and " + item.text);
        }
        CheckKeys(item, shortcuts);
    }
}

TEST_F(RunningModule, EachMenuItemHasALetterOfItsOwnAndFindAndReplaceTheirKeys)
{
    ASSERT_TRUE(dbnKrvnMenu.GetMenuGroup(false));
    dbnKrvnMenu.InsertConnectMenu();
    dbnKrvnMenu.createDataViewMenu();
    std::map<CString, CString> shortcuts;
    for (const YkMenuItem* popup : ykedMenuBar().popups())
        CheckKeys(*popup, shortcuts);
    EXPECT_EQ(dbnKrvnMenu.GetDataViewMenuItem(eDataViewMenuItem::Find)->shortcut, u"Ctrl+F");
    EXPECT_EQ(dbnKrvnMenu.GetDataViewMenuItem(eDataViewMenuItem::Replace)->shortcut, u"Ctrl+H");
    dbnKrvnMenu.UnloadMenuGroup();
}

TEST_F(RunningModule, TypedPromptsKeepTheValueUnlessTheAnswerChangesIt)
{
    const int anyPrompt = IDS_COMMAND_GROUP;
    const std::tuple<CString, bool, bool> switches[] = {{u"7", false, true},   {u"0", true, false},
                                                        {u"x", true, false},   {u"", true, true},
                                                        {u"10", false, false}, {kCancel, true, true}};
    for (auto [answer, value, expected] : switches) {
        Answer({answer});
        EXPECT_EQ(PromptOnOff(anyPrompt, value), answer != kCancel);
        EXPECT_EQ(value, expected) << ToUtf8(answer);
    }
    const std::tuple<CString, bool, int> numbers[] = {{u"25", true, 25},   {u"", true, 50},     {u"-3", false, 50},
                                                      {u"-3x", false, 50}, {u"abc", false, 50}, {u"91", false, 50},
                                                      {kCancel, false, 50}};
    for (const auto& [answer, answered, expected] : numbers) {
        int value = 50;
        Answer({answer});
        EXPECT_EQ(PromptInteger(anyPrompt, value, 1, 90), answered) << ToUtf8(answer);
        EXPECT_EQ(value, expected) << ToUtf8(answer);
    }
    EXPECT_THAT(TakeOutput(), testing::HasSubstr("\"abc\" is not a whole number from 1 to 90"));
}

TEST_F(RunningModule, ResultsAreSixteenBitsAtMostAndNeedADrawing)
{
    DBN_INTEGER_RESULT(70000, 2);
    EXPECT_EQ(UserI(2), 32767);
    DBN_INTEGER_RESULT(-70000, 2);
    EXPECT_EQ(UserI(2), -32768);
    DBNSUCCESS(true);
    Run(u"set CMDDIA 0");
    EXPECT_FALSE(getCMDDIA());
    Run(u"set CMDDIA 1");
    EXPECT_TRUE(getCMDDIA());
    Run(u"close");
    EXPECT_FALSE(getCMDDIA()) << "prompts without a drawing, whatever CMDDIA holds";
    EXPECT_FALSE(DBNSUCCESS(false));
    EXPECT_EQ(UserI(5), 1);
}

} // namespace
