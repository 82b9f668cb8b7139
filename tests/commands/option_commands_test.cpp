/*
 * Runs the option commands and the options dialog with scripted answers, then checks the settings,
 * the text output and the flag that UserI(5) reads: 1 after an accepted command, 0 after a refused
 * or cancelled one. The fixture holds the settings by reference, so a change made by a command or
 * by the dialog is seen at once. A dialog's script is queued before the command that opens the
 * dialog.
 */
#include "res/dialogs/options.h"
#include "shell/settings.h"
#include "support/base_files.h"
#include "support/module_fixture.h"

using testing::AllOf;
using testing::HasSubstr;

namespace {

class Options : public ModuleFixture {
protected:
    void InDialog(UiDriver::Script script)
    {
        ui.ExpectDialog(IDD_OPTIONS, std::move(script));
        Run(u"dvSettings");
    }

    CQelDbNexusSettings& settings = dbNexusSettings();
};

} // namespace

TEST_F(Options, TheFirstCommandLeavesTheOtherDefaultsAlone)
{
    Run(u"dvMarkColor", {u"5"});
    EXPECT_EQ(UserI(1), 5);
    EXPECT_EQ(UserI(5), 1);
    // Showing all records is off in a fresh fixture, as the refusal test below relies on, so the
    // accepted colour has turned it on.
    EXPECT_TRUE(settings.isShowAllRecords() && settings.isMarkIndicatedRecords());

    // 95 is above the limit of 90. The prompt still offers 50, so storing the colour has not
    // disturbed the zoom default.
    Run(u"dvZoomFactor", {u"95"});
    EXPECT_THAT(TakeOutput(), HasSubstr("<50>"));
    EXPECT_EQ(UserI(5), 0);

    Restart();
    InDialog([](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_OPTIONS_MARK_COLOR), u"Blue");
        EXPECT_EQ(dialog.Text(IDC_OPTIONS_ZOOM_FACTOR), u"50");
        EXPECT_TRUE(dialog.IsChecked(IDC_OPTIONS_SHOW_ALL));
        dialog.Click(IDCANCEL);
    });
}

TEST_F(Options, TurningOneOnTurnsOnWhatItNeeds)
{
    using Settings = CQelDbNexusSettings;
    const std::tuple<CString, SwitchOption, SwitchOption> cases[] = {
        {u"dvAutoZoom", Settings::kAutoZoom, Settings::kAutoPan},
        {u"dvMarkRecords", Settings::kMarkRecs, Settings::kShowAllRecs},
        {u"dvAccumulateRecords", Settings::kAccumulateRecs, Settings::kShowAllRecs},
    };
    for (const auto& [command, own, needed] : cases) {
        // Two cases need the same switch, so it goes off first; otherwise the state left by the
        // case before could satisfy the check after the 1.
        settings.setOn(needed, false);
        Run(command, {u"0"});
        EXPECT_FALSE(settings.isOn(own) || settings.isOn(needed));
        Run(command, {u"1"});
        EXPECT_TRUE(settings.isOn(own) && settings.isOn(needed));
        Run(command, {kCancel});
        EXPECT_TRUE(settings.isOn(own) && UserI(5) == 0);
    }
    // The last case left all records shown, so this has something to turn off.
    Run(u"dvShowOnlyRecords", {u"1"});
    EXPECT_FALSE(settings.isShowAllRecords());
}

TEST_F(Options, ANumberOutsideThePromptsRangeIsRefusedAndChangesNothing)
{
    // 256 is one past the top of the colour range; the 255 after the loop is the last value taken.
    const std::tuple<CString, CString, std::string> cases[] = {{u"dvMarkColor", u"-3", "from 1 to 255"},
                                                               {u"dvMarkColor", u"abc", "\"abc\" is not"},
                                                               {u"dvMarkColor", u"256", "from 1 to 255"},
                                                               {u"dvZoomFactor", u"95", "from 20 to 90"}};
    for (const auto& [command, answer, reason] : cases) {
        SCOPED_TRACE(ToUtf8(command + u" " + answer));
        TakeOutput();
        Run(command, {answer});
        EXPECT_EQ(UserI(5), 0);
        EXPECT_THAT(TakeOutput(), HasSubstr(reason));
        EXPECT_EQ(settings.markColor(), CQelDbNexusSettings::kDefaultMarkColor);
        EXPECT_EQ(settings.zoomFactor(), CQelDbNexusSettings::kDefaultZoomFactor);
        EXPECT_FALSE(settings.isShowAllRecords() || settings.isAutoPan()) << "nothing that it needs is turned on";
    }
    Run(u"dvMarkColor", {u"255"});
    EXPECT_EQ(settings.markColor(), 255);
}

TEST_F(Options, TheZoomBoxStepsWrapsAndNeverStoresOutOfRange)
{
    InDialog([](UiWindow& dialog) {
        // The words around the box look as it does.
        const auto looks = [&](bool enabled) {
            for (const int id : {IDC_OPTIONS_ZOOM_FACTOR, IDC_OPTIONS_ZOOM_LABEL, IDC_OPTIONS_ZOOM_UNIT})
                EXPECT_EQ(dialog.IsEnabled(id), enabled) << id;
        };
        looks(false);
        dialog.Click(IDC_OPTIONS_AUTO_PAN);
        looks(true);
        dialog.Focus(IDC_OPTIONS_ZOOM_FACTOR);
        // From the default 50, Page Down takes 10 at a time to 20. There Down wraps to 90 and Up
        // wraps back to 20, and Back removes the 0.
        const std::pair<Key, CString> steps[] = {{Key::PageDown, u"40"}, {Key::PageDown, u"30"}, {Key::PageDown, u"20"},
                                                 {Key::Down, u"90"},     {Key::Up, u"20"},       {Key::Back, u"2"}};
        for (const auto& [key, expected] : steps) {
            dialog.Press(key);
            EXPECT_EQ(dialog.Text(IDC_OPTIONS_ZOOM_FACTOR), expected);
        }
        // The box holds 2. The x is dropped, 7 makes 27, and 3 is dropped since 273 is out of
        // range; one spin up gives 28.
        dialog.Type(u"x73");
        dialog.Spin(IDC_OPTIONS_ZOOM_SPIN, true);
        EXPECT_EQ(dialog.Text(IDC_OPTIONS_ZOOM_FACTOR), u"28");
        // Back leaves 2, which is below the range, so Return has to store the lower limit of 20.
        dialog.Press(Key::Back);
        dialog.Press(Key::Return);
    });
    EXPECT_TRUE(settings.isAutoPan());
    EXPECT_EQ(settings.zoomFactor(), 20);
}

TEST_F(Options, AnotherColourComesFromThePaletteAndCancellingKeepsTheOldOne)
{
    // Each case holds the colour picked in the palette, the text then shown in the list, and the
    // number stored. 0 stands for cancelling and keeps the default 2; 3 has a name of its own in
    // the list, while 40 has none and shows as Other.
    const std::tuple<int, CString, int> cases[] = {{0, u"Yellow", 2}, {3, u"Green", 3}, {40, u"Other...", 40}};
    settings.setShowAllRecords(true);
    for (const auto& choice : cases) {
        InDialog([&](UiWindow& dialog) {
            ui.ExpectColorDialog(std::get<0>(choice));
            dialog.Select(IDC_OPTIONS_MARK_COLOR, u"Other...");
            EXPECT_EQ(dialog.Text(IDC_OPTIONS_MARK_COLOR), std::get<1>(choice));
            dialog.Click(IDOK);
        });
        EXPECT_EQ(settings.markColor(), std::get<2>(choice));
    }
}

TEST_F(Options, WhatTheProfileCannotTakeIsRefusedWithItsReasonAndTheDialogKeepsTheChoices)
{
    InDialog([&](UiWindow& dialog) {
        dialog.Click(IDC_OPTIONS_AUTO_PAN);
        dialog.Click(IDC_OPTIONS_NATIVE_SQL);
        {
            // The full disk lasts for this block, so the first OK fails with the dialog left open
            // and the second one can store the same choices.
            const FullDisk full(10);
            ui.ExpectMessage(u"Cannot write the options into the profile");
            dialog.Click(IDOK);
        }
        ASSERT_EQ(ui.Messages().size(), 1U);
        EXPECT_THAT(ToUtf8(ui.Messages().back()), HasSubstr("too large"));
        EXPECT_TRUE(dialog.IsChecked(IDC_OPTIONS_AUTO_PAN) && dialog.IsChecked(IDC_OPTIONS_NATIVE_SQL));
        EXPECT_FALSE(settings.isAutoPan() || settings.isSqlPassthru());
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(settings.isAutoPan() && settings.isSqlPassthru());

    const FullDisk full(10);
    TakeOutput();
    Run(u"dvAutoPan", {u"0"});
    EXPECT_EQ(UserI(5), 0);
    EXPECT_THAT(TakeOutput(), AllOf(HasSubstr("Cannot write AutoPan into the profile"), HasSubstr("too large")));
    EXPECT_TRUE(settings.isAutoPan());
}
