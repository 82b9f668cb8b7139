// How fast Korvane starts, and how long a frame takes with 100,000 objects on the screen.
#include "host/api/application.h"
#include "host/api/documents.h"
#include "host/api/selection.h"
#include "host/api/view.h"
#include "host/korvane.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/bridge.h"
#include "support/crowd.h"
#include "support/measure.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kObjects = 100'000;
constexpr int kFrames = 60;
constexpr double kSmoothFrameMs = 1000.0 / 60;

void StartWindowSystem()
{
    static std::string name = "host_bench";
    static char* argv = name.data();
    static int argc = 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!AfxGetApp())
        new CWinApp(argc, &argv); // lives until the program ends
}

// The host with a drawing of circles, lines, rectangles and texts.
class CrowdedHost {
public:
    // The view shows this share of the drawing's height.
    explicit CrowdedHost(double share)
    {
        YkApDocument& document = ykDocManagerPtr()->newDocument();
        for (int i = 0; i < kObjects; ++i)
            document.database()->add(CrowdMember(i));
        AfxGetApp()->PumpMessages();
        document.zoomToExtents();
        ykedSetView(document.view().center, 0, document.view().height * share);
        ykedUpdateDisplay();
    }

    void Mouse(QEvent::Type type, QPointF position) const
    {
        QMouseEvent event(type, position, position, Qt::MiddleButton, Qt::MiddleButton, {});
        QCoreApplication::sendEvent(WidgetOf(*ykedGetKrvnFrame())->findChild<QWidget*>("canvas"), &event);
        ykedUpdateDisplay();
    }

private:
    Korvane m_host{DBNEXUS_BIN_DIR};
};

// With the module loaded and the palette shown, up to the exit.
void StartUp(benchmark::State& state)
{
    const QTemporaryDir profile;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    while (state.KeepRunning()) {
        QProcess korvane;
        const double seconds = SecondsOf([&] {
            korvane.start(DBNEXUS_BIN_DIR "/korvane", {"--profile", profile.path(), "--script", "/dev/stdin"});
            korvane.write("dbNexus\n");
            korvane.closeWriteChannel();
            Require(korvane.waitForFinished() && korvane.exitCode() == 0, "korvane runs");
        });
        state.SetIterationTime(seconds);
        ReportFigure(state, "ms", seconds * 1000, 300);
    }
}

// The argument is how many times the view is magnified.
void PanFrame(benchmark::State& state)
{
    StartWindowSystem();
    const CrowdedHost host(1.0 / static_cast<double>(state.range()));
    while (state.KeepRunning()) {
        host.Mouse(QEvent::MouseButtonPress, {0, 0});
        const double seconds = SecondsOf([&] {
            for (int frame = 1; frame <= kFrames; ++frame)
                host.Mouse(QEvent::MouseMove, QPointF(8, 4) * std::min(frame, kFrames - frame));
        });
        host.Mouse(QEvent::MouseButtonRelease, {0, 0});
        state.SetIterationTime(seconds / kFrames);
        ReportFigure(state, "ms", seconds / kFrames * 1000, kSmoothFrameMs);
    }
}

// What a zoom step or a change of the selection costs.
void WholeRepaint(benchmark::State& state)
{
    StartWindowSystem();
    const CrowdedHost host(1.0 / static_cast<double>(state.range()));
    while (state.KeepRunning()) {
        ykedSSSetFirst({});
        state.SetIterationTime(SecondsOf(ykedUpdateDisplay));
    }
}

} // namespace

SLOW_BENCHMARK(StartUp);
SLOW_BENCHMARK(PanFrame)->Arg(1)->Arg(8);
SLOW_BENCHMARK(WholeRepaint)->Arg(1)->Arg(8);
