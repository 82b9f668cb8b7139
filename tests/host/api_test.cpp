/*
 * Drives the host through command lines and its programming interface, and checks what listeners,
 * callers and the drawing see of it. The fixture runs commands, supplies scripted answers to
 * prompts and collects the output, and each test starts with one empty drawing, Drawing1. Objects
 * are numbered from 1 in the order they are made, so the tests name them by number. Selections,
 * settings and files are checked through the interface after commands changed them, and the other
 * way round.
 */
#include "host/api/application.h"
#include "host/api/command_stack.h"
#include "host/api/context_menu.h"
#include "host/api/editor.h"
#include "host/api/long_transactions.h"
#include "host/api/selection.h"
#include "host/api/variables.h"
#include "host/api/view.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "support/host_fixture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

class HostApi : public HostFixture {
protected:
    // Registers the body under the plain name and under the same name with an underscore, so that
    // a test may run either. A refused registration fails the test but returns only from this
    // helper.
    static void AddCommand(const CString& name, std::function<void()> body)
    {
        ASSERT_TRUE(ykedCommandStack()->addCommand({u"test", u"_" + name, name, 0, std::move(body)}));
    }
};

// Notes the events that it hears, with the state that a listener finds.
struct Listener : YkApDocManagerReactor, YkEditorReactor, YkApLongTransactionReactor {
    // The count is read while the event is being delivered, so the text shows whether the document
    // concerned was still, or already, counted at that moment.
    void Note(const char* event, const YkApDocument* document)
    {
        events.push_back(ToUtf8(Format(u"%s %s of %d", event, document->title(), ykDocManagerPtr()->documentCount())));
    }
    void documentCreated(YkApDocument* document) override { Note("created", document); }
    void documentToBeDestroyed(YkApDocument* document) override { Note("closing", document); }
    void documentActivated(YkApDocument* document) override { Note("active", document); }
    void abortLongTransaction(const YkDbLongTransaction& edit) override { Note("aborted", edit.document()); }
    // The selection may be used only once the host is at rest, so an event that comes during a
    // command is noted as "too early" and spoils the expected list.
    void pickfirstModified() override { events.emplace_back(ykedEditor()->isQuiescent() ? "pickfirst" : "too early"); }

    std::vector<std::string> events;
    // The attachments are declared after the list of events, so the list exists before the first
    // of them and is destroyed after the last.
    YkReactorAttachment<YkApDocManagerReactor> toDocuments{ykDocManagerPtr(), this};
    YkReactorAttachment<YkEditorReactor> toEditor{ykedEditor(), this};
    YkReactorAttachment<YkApLongTransactionReactor> toEdits{ykapLongTransactionManagerPtr(), this};
};

TEST_F(HostApi, DocumentEventsCountTheDocumentConcerned)
{
    const Listener listener;
    for (const auto* line : {u"new", u"reference begin", u"close", u"close"})
        Run(line);
    // The first close aborts the open reference edit, then announces Drawing2 while it still
    // counts, 2, and only then activates Drawing1, with 1 left. Closing the last drawing activates
    // nothing.
    EXPECT_THAT(listener.events, ElementsAre("created Drawing2 of 2", "active Drawing2 of 2", "aborted Drawing2 of 2",
                                             "closing Drawing2 of 2", "active Drawing1 of 1", "closing Drawing1 of 1"));
    EXPECT_EQ(RunFailing(u"line 0 0 1 1"), u"No drawing is open.");
    EXPECT_FALSE(ykedSSGet());
    EXPECT_FALSE(ykedGetVar(kYkVarViewSize));
}

TEST_F(HostApi, PickfirstEventsWaitUntilTheHostIsQuiescent)
{
    const auto circles = AddCircles(3);
    const Listener listener;
    AddCommand(u"twice", [&] {
        // Two changes within one command give a single event after it. Object 3 is named twice in
        // the second, and keeps only its first place: 3, 1.
        ykedSSSetFirst(circles);
        ykedSSSetFirst(std::array{circles[2], circles[0], circles[2]});
    });
    Run(u"TWICE");
    EXPECT_THAT(listener.events, ElementsAre("pickfirst"));
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(circles[2], circles[0]));

    // Erasing 3 drops it from the selection, and undo brings back the object but not its place in
    // the selection.
    Run(u"erase 3");
    Run(u"undo");
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(circles[0]));
}

TEST_F(HostApi, SelectionTakesThePickfirstSetOrAsks)
{
    AddCircles(4);
    // Asking for the pickfirst set alone must give nothing without a prompt when no set exists.
    EXPECT_FALSE(ykedSSGet(YkSelectionMode::PickfirstOnly));
    EXPECT_THAT(Prompts(), IsEmpty());
    // The first answer selects 4, 1, 2 in the order named. An empty answer and a number that no
    // object has both give no selection.
    Answer({u"4,1-2", u"", u"9"});
    EXPECT_THAT(ykedSSGet().value(), ElementsAre(Id(4), Id(1), Id(2)));
    EXPECT_FALSE(ykedSSGet());
    EXPECT_FALSE(ykedSSGet());
    Run(u"select 3");
    EXPECT_THAT(ykedSSGet().value(), ElementsAre(Id(3)));
    // Three answers made three prompts; the last call took object 3 from the pickfirst set without
    // asking.
    EXPECT_EQ(Prompts().size(), 3U);
}

TEST_F(HostApi, PicksTellTheirOutcomesApartAndReachIntoBlocks)
{
    AddCircles(2);
    // The first block becomes object 3 and holds 1; the second becomes 4 and holds 2 and 3. A
    // plain pick of 1 therefore gives 4, the outermost block, and a nested pick gives 1 with its
    // containers from the inside out, 3 then 4.
    Run(u"block 1");
    Run(u"block 2-3");
    Answer({u"1", u"1", u"9", u"", kCancel, u"", u"x", u"1.5,-2"});
    EXPECT_EQ(ykedEntSel(u"Pick:").value, Id(4));
    const YkNestedPick pick = ykedNEntSelP(u"Pick:").value;
    EXPECT_EQ(pick.object, Id(1));
    EXPECT_THAT(pick.containers, ElementsAre(Id(3), Id(4)));
    // The answers "9", empty and cancel are used up here, one for each status. The last three all
    // go to the point prompt, which asks again after an empty and an unreadable answer.
    for (const auto status : {YkPromptStatus::NothingPicked, YkPromptStatus::Empty, YkPromptStatus::Cancelled})
        EXPECT_EQ(ykedEntSel(u"Pick:").status, status);
    EXPECT_EQ(ykedGetPoint(u"Where:"), (YkGePoint{1.5, -2}));
}

TEST_F(HostApi, AWaitingPromptHoldsTheDrawingAndRefusesAnother)
{
    YkApDocument* first = &Document();
    Run(u"new");
    // The answer is worked out while the outer prompt waits, so these checks run inside it: no
    // other drawing can be activated and a second prompt comes back empty at once.
    AnswerWith([&] {
        EXPECT_FALSE(Document().isQuiescent());
        EXPECT_FALSE(ykDocManagerPtr()->activateDocument(first));
        EXPECT_FALSE(ykedGetString(u"Inner:"));
        return u"outer";
    });
    EXPECT_EQ(ykedGetString(u"Outer:"), u"outer");
    EXPECT_TRUE(ykDocManagerPtr()->activateDocument(first));
}

TEST_F(HostApi, PasswordsReachTheAskerButNotTheOutput)
{
    Answer({u"hunter2", u"User ID=ann;Password=hunter2"});
    EXPECT_EQ(ykedGetString(u"Password:", YkTextInput::Password), u"hunter2");
    EXPECT_EQ(ykedGetString(u"Link:", YkTextInput::ConnectionString), u"User ID=ann;Password=hunter2");
    // A connection string typed where a command belongs fails, and its password must not be echoed
    // either.
    RunFailing(u"Provider=ODBC;PWD=hunter2");
    EXPECT_THAT(TakeOutput(), testing::AllOf(HasSubstr("User ID=ann"), Not(HasSubstr("hunter2"))));
}

TEST_F(HostApi, ACommandAndAContextMenuItemAreOneUndoStepEach)
{
    struct Menu : YkEdUIContext {
        void UpdateMenu() override { root = {{.text = u"More", .items = {{.text = u"Add", .id = 7}}}}; }
        const std::vector<YkContextMenuItem>& GetRootMenu() const override { return root; }
        void RunMenuItem(int id) override
        {
            // Adds as many lines as the id says, so the number of objects tells which item ran and
            // how often.
            for (int i = 0; i < id; ++i)
                Drawing().add({YkDbLine{}});
        }
        std::vector<YkContextMenuItem> root;
    } menu;
    AddCommand(u"two", [&] { menu.RunMenuItem(2); });
    ASSERT_TRUE(ykedAddObjectContextMenu(&menu));

    Run(u"_two");
    Run(u"select 1");
    ui.ExpectPopup(7);
    RightClickDrawing();
    // Two lines from the command and seven from the menu item make 9. One undo takes back all
    // seven, the next both others; the selection made between them is no step of its own.
    for (const size_t objects : {9, 2, 0}) {
        EXPECT_EQ(Drawing().objects().size(), objects);
        Run(u"undo");
    }
    EXPECT_TRUE(ykedRemoveObjectContextMenu(&menu));
}

TEST_F(HostApi, BadCommandLinesFailAndChangeNothing)
{
    AddCircles(1);
    // The circle drawn next, object 2, lands on the locked layer. "erase 1,2" thus names one
    // object that could go and one that may not, and neither may be erased.
    Run(u"layer Fixed locked");
    Run(u"circle 0 0 1");
    const auto revision = Drawing().undoController().revision();
    for (const auto* line :
         {u"line",         u"line 1 2 3",       u"line 1 2 3 4 5", u"rect 0 0 nan 1", u"circle 0 0 0",
          u"text 1 2",     u"erase 1,2",        u"erase 3",        u"erase 2-1",      u"select 1,,2",
          u"layer a;b",    u"layer a open",     u"save",           u"switch 2",       u"set DBNSTATE 1",
          u"set CMDDIA x", u"set USERI1 70000", u"get NOPE",       u"reference end",  u"call system ls",
          u"list 1"}) {
        RunFailing(line);
    }
    EXPECT_EQ(Drawing().undoController().revision(), revision);
}

TEST_F(HostApi, AbortingAReferenceEditTakesItsChangesBack)
{
    for (const auto* line : {u"circle 0 0 1", u"reference begin", u"circle 5 0 1", u"erase 1", u"reference abort"})
        Run(line);
    EXPECT_THAT(Drawing().objects(), ElementsAre(Id(1)));
}

TEST_F(HostApi, FailedOpenAndSaveLeaveFilesAndDrawingsAlone)
{
    const auto file = folder / "a b.kvd";
    Run(u"save " + FromPath(file));
    // These bytes, from the save of the still empty drawing, are what a failed save must leave in
    // the file.
    const std::string saved = folder.Read("a b.kvd");
    AddCircles(500);
    {
        const FullDisk full(1000);
        EXPECT_THAT(ToUtf8(RunFailing(u"save")), HasSubstr("Cannot save"));
    }
    EXPECT_EQ(folder.Read("a b.kvd"), saved);
    EXPECT_TRUE(Drawing().isModified());

    EXPECT_THAT(ToUtf8(RunFailing(u"open " + FromPath(folder.Write("cut.kvd", saved.substr(0, 30))))),
                HasSubstr("cut short"));
    Run(u"new");
    // The first drawing already holds this file, so saving the new one there fails. Opening it
    // adds no third drawing but returns to the first: its 500 circles were never saved, so they
    // cannot have come from the file.
    RunFailing(u"save " + FromPath(file));
    Run(u"open \"" + FromPath(file) + u"\"");
    EXPECT_EQ(ykDocManagerPtr()->documentCount(), 2);
    EXPECT_EQ(Drawing().objects().size(), 500U);
}

TEST_F(HostApi, SettingsSurviveARestartAndVariablesDoNot)
{
    EXPECT_EQ(getDbWorkSpaceFilesLocation(), folder / "profile" / "datalinks");
    Run(u"set dbreadonly 1");
    Run(u"set CMDDIA 0");
    {
        const FullDisk full(10);
        // When the profile cannot be written the setting keeps its old value, in memory too. A
        // variable is not written there and can still be changed.
        EXPECT_THAT(ToUtf8(RunFailing(u"set DBREADONLY 0")),
                    AllOf(HasSubstr("Cannot write DBREADONLY into the profile"), HasSubstr("too large")));
        EXPECT_TRUE(ykedSetVar(kYkVarCmdDia, std::int16_t{1}));
    }
    EXPECT_TRUE(openReadOnlyDbTables());
    Restart();
    EXPECT_TRUE(openReadOnlyDbTables());
    EXPECT_EQ(ykedGetShortVar(kYkVarCmdDia), 1);
}

TEST_F(HostApi, SettingTheViewFitsTheBoxOrKeepsTheSize)
{
    ykedSetView({1, 2}, 0, 40);
    // Without a size the view only moves, so the height stays 40.
    ykedSetView({7, 8});
    EXPECT_EQ(Document().view().center, (YkGePoint{7, 8}));
    EXPECT_EQ(ykedGetVar(kYkVarViewSize), YkResBuf(40.0));
    // To show 1000 units across, the height must be 1000 divided by the canvas's ratio of width to
    // height, which is over 100 for a canvas less than ten times as wide as high.
    ykedSetView({7, 8}, 1000, 1);
    EXPECT_GT(Document().view().height, 100);
}

TEST(SymbolNames, AllowEscapesButNoSeparators)
{
    for (const auto* name : {u"ROOM 2", u"Bäume.alt", u"a\\U+00E4", u"\\M+18140x"})
        EXPECT_TRUE(ykdbSNValid(name)) << ToUtf8(name);
    // Refused are an empty name, a leading blank, separators, a wildcard, a control character, a
    // backslash that starts no escape, and an escape with too few digits. Below, 256 characters
    // are too many.
    for (const auto* name : {u"", u" a", u"a;b", u"*", u"a\\b", u"a\\U+00", u"a\nb"})
        EXPECT_FALSE(ykdbSNValid(name)) << ToUtf8(name);
    EXPECT_FALSE(ykdbSNValid(CString(256, u'x')));
}

} // namespace
