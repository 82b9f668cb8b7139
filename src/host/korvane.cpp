/*
 * Starts the host, runs it from a script or by hand, and takes it down again. RunKorvane() reads
 * the options, settles the profile folder, then builds the application object and, inside its
 * life, the Korvane. Both ways of running go through LoadModuleAndDrawing() before any command.
 * The exit status is 1 for a failure, 2 for a wrong command line, and otherwise 0 or what the
 * message loop answers.
 */
#include "host/korvane.h"

#include "host/api/application.h"
#include "host/core/host_state.h"
#include "host/script/interpreter.h"
#include "host/script/script_runner.h"
#include "host/window/main_window.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "platform/ui/application.h"

#include <csignal>
#include <iostream>

namespace {

constexpr CStringView kModuleName = u"JexDlg.kvx";
constexpr CStringView kPaletteCommand = u"dbNexus";
constexpr CStringView kPaletteSetting = u"PaletteShowing";
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct Options {
    std::filesystem::path profile;
    std::filesystem::path script;
    std::filesystem::path drawing;
};

std::filesystem::path DefaultProfile()
{
    // An empty XDG_CONFIG_HOME counts as unset. With neither variable set, the profile is
    // .config/korvane below the current folder.
    if (const char* configuration = std::getenv("XDG_CONFIG_HOME"); configuration && *configuration != '\0')
        return std::filesystem::path(configuration) / "korvane";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config" / "korvane";
}

std::optional<Options> ParseOptions(std::span<char*> words)
{
    Options options{.profile = DefaultProfile()};
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // An option with no value after it falls through to the last branch, since it begins with
        // a dash; a second drawing ends there too. An option given twice keeps its last value.
        if ((word == "--profile" || word == "--script") && i + 1 < words.size())
            (word == "--profile" ? options.profile : options.script) = words[++i];
        else if (!word.starts_with('-') && options.drawing.empty())
            options.drawing = word;
        else
            return std::nullopt;
    }
    return options;
}

int Fail(const std::string& complaint)
{
    std::cerr << "korvane: " << complaint << '\n';
    return kExitFailure;
}

// The module comes first, so that the engine is there to check the drawing's records. Answers why the drawing could
// not be opened; an empty one then takes its place.
void SayWhatBecameOf(const DamagedSettings& damage)
{
    CString text = u"The settings file " + FromPath(damage.file) + u" could not be read";
    if (damage.keptAs.empty())
        text += u", nor put aside.";
    else
        text += u"; it is kept as " + FromPath(damage.keptAs.filename()) + u".";
    text += damage.keysKept > 0
                ? u" What could be read of it stays; the rest of the settings start from their defaults."
                : u" The settings start from their defaults.";
    TheHost().console.PrintLine(text);
}

std::optional<CString> LoadModuleAndDrawing(const std::filesystem::path& drawing)
{
    SetSettingsDamageHandler(SayWhatBecameOf);    // now that the command line is there, for scripts too
    ykrxDynamicLinker()->loadModule(kModuleName); // without it Korvane is still a drawing program
    std::optional<CString> error;
    try {
        if (!drawing.empty())
            ykDocManagerPtr()->openDocument(drawing);
    } catch (const YkFileError& failure) {
        error = failure.message;
        TheHost().console.PrintLine(*error);
    }
    if (ykDocManagerPtr()->documentCount() == 0)
        ykDocManagerPtr()->newDocument();
    return error;
}

int RunScript(const Options& options)
{
    std::error_code error;
    // Read before anything is loaded, so an unreadable script ends the run at once.
    const auto script = ReadWholeFile(options.script, &error);
    if (!script)
        return Fail("cannot read " + options.script.string() + ": " + error.message());

    // Made before the module loads, because its constructor connects the console to the standard
    // output and the prompts to the script. It also outlives unloadAll() below, so what modules
    // print while unloading still comes out.
    ScriptRunner runner(*script, std::cout);
    int status = 0;
    // A drawing that cannot be opened keeps the script from running, which would otherwise work on
    // the empty drawing put in its place.
    if (const auto refusal = LoadModuleAndDrawing(options.drawing))
        status = Fail(ToUtf8(*refusal));
    else if (const auto failure = runner.Run())
        status = Fail(options.script.string() + ", line " + std::to_string(failure->lineNumber) + ": " +
                      ToUtf8(failure->message));
    ykrxDynamicLinker()->unloadAll();
    return status;
}

// The palette shows at the start unless the person had closed it when they last quit.
int RunByHand(const Options& options)
{
    CZpUiRegistryWriteAccess settings(HostSettingsKey());
    // The answer is dropped: the error already stands on the command line, and the person can go
    // on with the empty drawing.
    LoadModuleAndDrawing(options.drawing);
    // The lookup finds nothing when the module did not load; running the command anyway would only
    // print an error.
    if (settings.GetDWord(kPaletteSetting) != 0 && ykedCommandStack()->lookupCommand(kPaletteCommand))
        ExecuteLine(kPaletteCommand);
    AfxGetApp()->PumpMessages();
    ykDocManagerPtr()->curDocument()->zoomToExtents();
    ykedGetKrvnDockCmdLine()->SetFocus();

    const int status = AfxGetApp()->Run();

    // When the palette could not have shown, its state says nothing about what the person wants,
    // so the stored setting stays as it was.
    const bool paletteCouldShow = ykDocManagerPtr()->documentCount() > 0 && ykedGetShortVar(kYkVarCleanScreen) == 0 &&
                                  ykedCommandStack()->lookupCommand(kPaletteCommand);
    if (paletteCouldShow)
        settings.SetDWord(kPaletteSetting, ykedGetShortVar(kYkVarDbnState));
    return status;
}

} // namespace

Korvane::Korvane(const std::filesystem::path& hostFolder)
    : m_state(std::make_unique<HostState>(hostFolder)), m_window(std::make_unique<MainWindow>())
{
    m_state->screen = m_window.get();
    AfxGetApp()->m_pMainWnd = &m_window->Frame();
    AfxGetApp()->onHelp = [](const HelpRequest& request) { ykedHelp(request.topic); };

    std::error_code ignored; // the module reports a missing folder when it comes to need it
    std::filesystem::create_directories(getDbWorkSpaceFilesLocation(), ignored);
    m_state->menuGroups.reload();
    m_window->RefreshFrame();
    m_window->Frame().ShowWindow();
}

Korvane::~Korvane()
{
    // Modules go while the drawings and the window still exist, and the window goes while the
    // state does. The application object outlives the host, so its pointers into it have to be
    // cleared here.
    m_state->linker->unloadAll();
    while (YkApDocument* document = m_state->documents.curDocument())
        m_state->documents.closeDocument(*document);
    AfxGetApp()->onHelp = nullptr;
    AfxGetApp()->m_pMainWnd = nullptr;
    m_window.reset();
    m_state->screen = nullptr;
    SetSettingsDamageHandler(nullptr);
}

int RunKorvane(int argc, char** argv)
{
    const auto options = ParseOptions(std::span(argv, argc).subspan(1));
    if (!options) {
        std::cerr << "Usage: korvane [--profile DIR] [--script FILE] [DRAWING]\n";
        return kExitUsage;
    }
    std::error_code error;
    if (!SetProfileFolder(std::filesystem::absolute(options->profile, error)))
        return Fail("cannot make the profile folder " + options->profile.string());
    RemoveDraftsOfEndedWritersIn(ProfileFolder());
    // A write beyond the limit on file sizes is then an error that can be reported, like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);

    // A count of 1 shows the application object only the program's name and keeps Korvane's own
    // options from it.
    int programNameOnly = 1;
    const CWinApp application(programNameOnly, argv);
    // Declared after the application object and so destroyed before it, since ~Korvane() still
    // uses AfxGetApp().
    const Korvane host(ProgramFolder());
    return options->script.empty() ? RunByHand(*options) : RunScript(*options);
}
