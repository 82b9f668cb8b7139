/*
 * Runs the host inside the test process and stands in for the user at its command line. Start
 * hooks the console, so that output collects in one string and each prompt takes the next function
 * from a queue; Run, Answer and AnswerWith fill that queue. Stop and Start also make up Restart,
 * which leaves the queue, the recorded prompts and the output untouched.
 */
#include "support/host_fixture.h"

#include "host/api/application.h"
#include "host/core/host_state.h"
#include "host/korvane.h"
#include "host/script/interpreter.h"
#include "platform/base/registry.h"
#include "platform/ui/qt/bridge.h"

#include <QTest>

HostFixture::HostFixture()
{
    // LoadModules is not called here, because a virtual call in a base constructor does not reach
    // the derived class.
    Start();
}

HostFixture::~HostFixture()
{
    Stop();
}

void HostFixture::Start()
{
    // The profile folder is set before the host is constructed, and Stop clears it only after the
    // host is gone.
    EXPECT_TRUE(SetProfileFolder(folder / "profile"));
    m_host = std::make_unique<Korvane>(DBNEXUS_BIN_DIR);
    Console& console = TheHost().console;
    console.onOutput = [this](CStringView text) { m_output += ToUtf8(text); };
    console.scriptedAnswer = [this](const Prompt& prompt) -> std::optional<CString> {
        m_prompts.push_back(prompt.text);
        if (m_answers.empty())
            return std::nullopt;
        // The answer leaves the queue before it is called, so it may itself queue answers or cause
        // another prompt.
        const auto next = std::move(m_answers.front());
        m_answers.pop_front();
        CString answer = next();
        return answer == kCancel ? std::nullopt : std::optional(std::move(answer));
    };
    ykDocManagerPtr()->newDocument();
    ui.Pump();
}

void HostFixture::Stop()
{
    m_host.reset();
    SetProfileFolder({});
}

void HostFixture::Restart()
{
    Stop();
    Start();
    LoadModules();
}

void HostFixture::Run(CStringView line, const std::vector<CString>& answers)
{
    Answer(answers);
    if (const auto error = ExecuteLine(line))
        ADD_FAILURE() << ToUtf8(line) << ": " << ToUtf8(*error);
    // Posted work may prompt too, so it runs before the leftovers are counted.
    ui.Pump();
    if (!answers.empty()) {
        // Emptying the queue keeps a leftover from answering a later line. Answers queued before
        // this call are used first and count as well. Without answers of its own, Run leaves the
        // queue alone.
        EXPECT_EQ(std::exchange(m_answers, {}).size(), 0U) << "answers that " << ToUtf8(line) << " did not ask for";
    }
}

CString HostFixture::RunFailing(CStringView line)
{
    const auto error = ExecuteLine(line);
    EXPECT_TRUE(error) << ToUtf8(line) << " did not fail";
    ui.Pump();
    // A line that unexpectedly succeeds gives an empty text, with the failure already recorded.
    return error.value_or(u"");
}

void HostFixture::Answer(const std::vector<CString>& answers)
{
    for (const CString& answer : answers)
        AnswerWith([answer] { return answer; });
}

void HostFixture::AnswerWith(std::function<CString()> answer)
{
    m_answers.push_back(std::move(answer));
}

std::string HostFixture::TakeOutput()
{
    return std::exchange(m_output, {});
}

int HostFixture::UserI(int number)
{
    return ykedGetShortVar(u"USERI" + ToText(number));
}

YkApDocument& HostFixture::Document()
{
    return *ykDocManagerPtr()->curDocument();
}

YkDbDatabase& HostFixture::Drawing()
{
    return *Document().database();
}

YkDbObjectId HostFixture::Id(std::uint32_t number)
{
    return Drawing().objectId(number);
}

YkDbObjectIdArray HostFixture::AddCircles(int count)
{
    const YkDbUndoGroup step(&Drawing());
    YkDbObjectIdArray circles;
    circles.reserve(count);
    for (int i = 0; i < count; ++i)
        circles.push_back(Drawing().add({YkDbCircle{{10.0 * i, 0}, 1}}));
    return circles;
}

void HostFixture::RightClickDrawing()
{
    QTest::mouseClick(WidgetOf(*ykedGetKrvnFrame())->findChild<QWidget*>("canvas"), Qt::RightButton);
    ui.Pump();
}
