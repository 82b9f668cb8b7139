/*
 * Works the host's real window with simulated mouse and keyboard, and checks selections, prompts,
 * painting, closing, resizing and help. Widgets are found by name below the frame, and drawing
 * points are turned into pixels through the current view. A prompt blocks its caller, so its
 * answers are queued beforehand and given from a timer while it waits. Painting is tested by
 * comparing the picture left by a change with one painted completely anew.
 */
#include "host/api/application.h"
#include "host/api/selection.h"
#include "host/api/view.h"
#include "host/core/host_state.h"
#include "host/window/drawing_painter.h"
#include "host/window/help_window.h"
#include "platform/base/files.h"
#include "platform/ui/qt/bridge.h"
#include "support/host_fixture.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The window, worked with mouse and keyboard.
class ByHand : public HostFixture {
protected:
    ByHand()
    {
        // Without a scripted answer, prompts wait for real input. The tests then count on circles
        // 1 to 3 around (0,0), (10,0) and (20,0), all in view.
        TheHost().console.scriptedAnswer = nullptr;
        AddCircles(3);
        ykedSetView({10, 0}, 40, 20);
    }

    template <class Widget = QWidget>
    static Widget* Part(const char* name)
    {
        return WidgetOf(*ykedGetKrvnFrame())->findChild<Widget*>(name);
    }

    // Reckoned from the view and canvas size of the moment, so a pixel must be asked for again
    // after a pan, zoom or resize.
    static QPoint Pixel(YkGePoint point)
    {
        return Viewport(Document().view(), Part("canvas")->size()).ToPixels(point).toPoint();
    }
    static void Click(YkGePoint point, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(Part("canvas"), Qt::LeftButton, keys, Pixel(point));
    }
    static void Drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        QTest::mousePress(Part("canvas"), button, {}, from);
        QTest::mouseMove(Part("canvas"), to);
        QTest::mouseRelease(Part("canvas"), button, {}, to);
    }
    static void Type(const char* text) { QTest::keyClicks(Part("input"), text); }
    static void Press(Qt::Key key) { QTest::keyClick(Part("input"), key); }
    static void Enter(const char* text)
    {
        Type(text);
        Press(Qt::Key_Return);
    }

    // Does one thing at each of the prompts to come.
    static void AtPrompts(std::vector<std::function<void()>> steps)
    {
        if (steps.empty())
            return;
        // Looks every millisecond whether a prompt is waiting, and only then uses up a step;
        // otherwise the same steps are tried again. The input widget is the timer's context, so
        // nothing fires after it is gone. Steps must be queued before the call that prompts,
        // because that call does not return until it is answered.
        QTimer::singleShot(1, Part("input"), [steps]() mutable {
            if (TheHost().console.IsWaiting()) {
                steps.front()();
                steps.erase(steps.begin());
            }
            AtPrompts(steps);
        });
    }
};

TEST_F(ByHand, ClicksAndWindowsSelectAndDeleteErases)
{
    Click({0, 0});
    Click({20, 1}, Qt::ShiftModifier);
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(Id(1), Id(3)));
    Click({0, 0}, Qt::ShiftModifier);
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(Id(3)));
    // Dragged to the right, the window takes only what lies wholly inside: circle 2 spans 9 to 11
    // and is cut at 10. Dragged to the left, the same window also takes what it crosses.
    Drag(Qt::LeftButton, Pixel({-3, 3}), Pixel({10, -3}));
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(Id(1)));
    Drag(Qt::LeftButton, Pixel({10, -3}), Pixel({-3, 3}));
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(Id(1), Id(2)));
    Press(Qt::Key_Delete);
    EXPECT_THAT(Drawing().objects(), ElementsAre(Id(3)));
}

TEST_F(ByHand, PanningShowsTheSameAsPaintingAfresh)
{
    const QPoint before = Pixel({0, 0});
    // Painting once before the pan, and again halfway, gives each drag an existing picture to
    // move, which must end up equal to a fresh one, also along the edges that come into view.
    Part("canvas")->grab();
    Drag(Qt::MiddleButton, {50, 50}, {450, 83});
    EXPECT_EQ(Pixel({0, 0}) - before, QPoint(400, 33));
    Part("canvas")->grab();
    Drag(Qt::MiddleButton, {450, 83}, {50, 50});
    const QImage panned = Part("canvas")->grab().toImage();
    TheScreen().RefreshDrawing();
    EXPECT_EQ(panned, Part("canvas")->grab().toImage());
}

// Enough objects to be found by place and painted without smoothing, lying across one another; each change repaints
// only its area, and a moved, hidden or highlighted object leaves nothing of its old look behind.
TEST_F(ByHand, ChangesPaintTheSameAsPaintingAfresh)
{
    {
        // Makes the 6000 objects a single undo step. They get the numbers 4 to 6003, half a unit
        // apart in a row and 0.3 between rows, which is less than their own size.
        const YkDbUndoGroup step(&Drawing());
        for (int i = 0; i < 6000; ++i) {
            const YkGePoint at{i % 80 * 0.5, i / 80 * 0.3 - 10};
            const std::array<YkDbShape, 3> shapes = {YkDbRectangle{at, {at.x + 2, at.y + 1}}, YkDbText{at, u"Elm"},
                                                     YkDbCircle{at, 0.8}};
            Drawing().add({shapes.at(i % shapes.size()), static_cast<int>(i % 7)});
        }
    }
    ui.Pump();
    const auto paintsAsAfresh = [&](const std::string& change) {
        // Lets the change be painted in its ordinary way first; the refresh after the first
        // picture then forces everything to be drawn again.
        ui.Pump();
        const QImage changed = Part("canvas")->grab().toImage();
        TheScreen().RefreshDrawing();
        EXPECT_EQ(changed, Part("canvas")->grab().toImage()) << change;
    };
    paintsAsAfresh("the new objects");
    // The circle becomes 6004 and the block 6005. The first undo brings back object 2, since
    // selecting is no step; the last two bring back the erased block and then dissolve it.
    for (const char* line : {"circle 10 0 3", "erase 2", "select 100-140", "undo", "select none", "block 200-210",
                             "select 6005", "erase 6005", "undo", "undo", "text 12 1 a lime"}) {
        Run(FromUtf8(line));
        paintsAsAfresh(line);
    }
    // Object 300 was made around (28, -9.1), so its old place must be repainted as well as the new
    // one.
    ASSERT_TRUE(Drawing().modify(Id(300), {YkDbCircle{{30, 5}, 2}}));
    paintsAsAfresh("a rectangle that became a circle elsewhere");
    ykedSetView({12, 1}, 0, 8);
    Run(u"erase 1");
    paintsAsAfresh("an erase after zooming");
}

TEST_F(ByHand, PromptsAreAnsweredByClickingAndTyping)
{
    // From (5,5) to (8,9) is 3 across and 4 up, so the radius is 5. The tolerance is there because
    // a click lands on a whole pixel.
    AtPrompts({[] { Click({5, 5}); }, [] { Type("8,9 "); }});
    Enter("circle");
    ASSERT_FALSE(Id(4).isNull());
    EXPECT_NEAR(Drawing().entity(Id(4))->as<YkDbCircle>()->radius, 5, 0.1);

    // A blank ends a word, unless it stands within double quotes. A whole line ends only with
    // Return, and Escape gives no value at all.
    AtPrompts({[] { Type("one "); }, [] { Type("\"two words\" "); }, [] { Enter("a whole line"); },
               [] { Press(Qt::Key_Escape); }});
    EXPECT_EQ(ykedGetString(u"Word:"), u"one");
    EXPECT_EQ(ykedGetString(u"Word:"), u"two words");
    EXPECT_EQ(ykedGetString(u"Line:", YkTextInput::WholeLine), u"a whole line");
    EXPECT_EQ(ykedGetString(u"Word:"), std::nullopt);

    // A name takes the whole line, blanks and double quotes included, or the same written as one quoted word.
    AtPrompts({[] { Type(R"("Odd ""Name"" Tbl" )"); }, [] { Enter(R"(Odd "Name" Tbl)"); },
               [] { Enter(R"("Odd ""Name"" Tbl")"); }, [] { Enter(R"("Odd" "Name")"); }});
    EXPECT_EQ(ykedGetString(u"Word:"), uR"(Odd "Name" Tbl)");
    // The first name is kept as typed and the second loses its quoting, which gives the same name.
    // The third is two quoted words and not one, so it keeps its quotes.
    for (const auto* name : {uR"(Odd "Name" Tbl)", uR"(Odd "Name" Tbl)", uR"("Odd" "Name")"})
        EXPECT_EQ(ykedGetString(u"Name:", YkTextInput::Name), name);

    // All in one step, because the clicks only add to the selection and the prompt goes on waiting
    // until Return. The result keeps the order of picking, and neither becomes the pickfirst set
    // nor leaves objects highlighted.
    AtPrompts({[] {
        Click({20, 0});
        Click({0, 0});
        Enter("2");
    }});
    EXPECT_THAT(ykedSSGet().value(), ElementsAre(Id(3), Id(1), Id(2)));
    EXPECT_THAT(ykedSSGetFirst(), IsEmpty());
    EXPECT_FALSE(Document().isHighlighted(Id(1)));
}

TEST_F(ByHand, ClosingATabDuringAPromptCancelsItFirstAndAsksAboutChanges)
{
    AtPrompts({[] { Q_EMIT Part<QTabBar>("drawings")->tabCloseRequested(0); }});
    EXPECT_FALSE(ykedGetPoint(u"Where:"));
    // The question is expected only now: the closing first cancels the waiting prompt and goes on
    // when events are handled again. Cancelling the question keeps the drawing open.
    ui.ExpectMessage(u"Save the changes to Drawing1?", IDCANCEL);
    ui.Pump();
    ASSERT_EQ(ykDocManagerPtr()->documentCount(), 1);

    ui.ExpectMessage(u"Save the changes", IDYES);
    // The name is given without an extension, and the file must be written as kept.kvd.
    ui.ExpectFileDialog(FromPath(folder / "kept"));
    Enter("close");
    EXPECT_EQ(ykDocManagerPtr()->documentCount(), 0);
    EXPECT_THAT(folder.Read("kept.kvd"), testing::HasSubstr("circle"));
}

TEST_F(ByHand, ADrawingZoomedToAllStaysFittedWhenTheWindowChanges)
{
    QWidget& window = *WidgetOf(*ykedGetKrvnFrame());
    ui.Pump();
    Document().zoomToExtents();
    window.resize(window.width() / 2, window.height());
    ui.Pump();
    // Taken before zooming again, so it is the height that the window found by itself after the
    // resize, compared with a fresh fit.
    const double height = Document().view().height;
    Document().zoomToExtents();
    EXPECT_NEAR(height, Document().view().height, 1e-6);
}

TEST_F(ByHand, ADrawingWhollyInViewStaysSoWhenTheCanvasNarrows)
{
    QWidget& window = *WidgetOf(*ykedGetKrvnFrame());
    ui.Pump();
    Document().zoomToExtents();
    YkView moved = Document().view();
    moved.center.x += moved.height / 100; // a little off the middle, all still in view
    Document().setView(moved);
    window.resize(window.width() / 2, window.height());
    ui.Pump();
    const YkView narrowed = Document().view();
    const QSize canvas = Part("canvas")->size();
    for (const YkDbObjectId id : Document().database()->objects()) {
        const YkDbExtents extents = Document().database()->entity(id)->extents();
        // Twice the distance from the middle must not exceed the visible width, which is the
        // height times the canvas's ratio: 20 high on a canvas of 400 by 200 shows 40, that is 20
        // to either side.
        EXPECT_LE(std::abs(extents.min.x - narrowed.center.x) * 2, narrowed.height * canvas.width() / canvas.height());
        EXPECT_LE(std::abs(extents.max.x - narrowed.center.x) * 2, narrowed.height * canvas.width() / canvas.height());
    }
}

TEST_F(ByHand, HelpOpensAtTheTopic)
{
    // The long filler on both sides keeps the topic off the first screen, and leaves enough text
    // below it to scroll it to the very top.
    std::string filler;
    for (int i = 0; i < 200; ++i)
        filler += "Words.\n\n";
    HelpWindow help(
        folder.Write("guide.md", filler + "<a id=\"data_view\"></a>\n<a id=\"Other\"></a>\n## The view\n" + filler));
    EXPECT_TRUE(help.ShowTopic("DATA_VIEW"));
    ui.Pump();
    // The block near the upper edge may be the empty paragraph of the anchors; the heading is then
    // the one after it.
    QTextBlock top = help.cursorForPosition({30, 12}).block();
    EXPECT_EQ((top.text().isEmpty() ? top.next() : top).text().toStdString(), "The view");
    EXPECT_TRUE(help.ShowTopic("other"));
    EXPECT_FALSE(help.ShowTopic("nowhere"));
}

} // namespace
