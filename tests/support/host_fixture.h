// The real host in this process, off screen, on a temporary profile, with one empty drawing.
//
//     TEST_F(Zoom, RefusesTooLargeAFactor)        // class Zoom : public ModuleFixture {};
//     {
//         Run(u"dvZoomFactor", {u"95"});
//         EXPECT_EQ(UserI(5), 0);
//     }
//
// See also engine_fixture.h and module_fixture.h.
#pragma once

#include "host/api/documents.h"
#include "support/base_files.h"
#include "support/ui_driver.h"

#include <deque>
#include <gmock/gmock.h>

class Korvane;

class HostFixture : public testing::Test {
protected:
    // As an answer: Escape.
    static constexpr const char16_t* kCancel = u"!cancel";

    HostFixture();
    ~HostFixture() override;

    // Runs a line of the script language, then the posted work. Its prompts get the answers in turn: a text, IDS or
    // "X,Y"; further prompts are cancelled. The test fails when the line fails or an answer is left over. Unlike in a
    // script, dialogs and message boxes do appear, for `ui` to answer.
    void Run(CStringView line, const std::vector<CString>& answers = {});
    // The same for a line that is to fail. Answers the host's error.
    CString RunFailing(CStringView line);

    // Queue answers for prompts that start outside Run. The function is called while its prompt is waiting.
    void Answer(const std::vector<CString>& answers);
    void AnswerWith(std::function<CString()> answer);

    // All that the command line has shown since the last call, echoed commands and prompts included, as UTF-8.
    std::string TakeOutput();
    // The texts of all prompts so far.
    const std::vector<CString>& Prompts() const { return m_prompts; }
    // USERI1 to USERI5.
    static int UserI(int number);

    static YkApDocument& Document();
    static YkDbDatabase& Drawing();
    // The current drawing's object with that number; null when there is none.
    static YkDbObjectId Id(std::uint32_t number);
    // Adds circles of radius 1 around (0,0), (10,0), (20,0) ...
    static YkDbObjectIdArray AddCircles(int count);

    // A right click in the drawing; see UiDriver::ExpectPopup.
    void RightClickDrawing();

    // Quits, without saving, and starts again on the same profile with one empty drawing.
    void Restart();

    // For derived fixtures, whose constructors call LoadModules; Restart calls it again.
    virtual void LoadModules() {}

    TempFolder folder; // for the test's files; the profile is folder / "profile"
    UiDriver ui;

private:
    void Start();
    void Stop();

    std::unique_ptr<Korvane> m_host;
    std::deque<std::function<CString()>> m_answers;
    std::vector<CString> m_prompts;
    std::string m_output;
};
