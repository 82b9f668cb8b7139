#pragma once

#include "host/api/command_line.h"
#include "host/drawing/geometry.h"

#include <filesystem>

class CWnd;
class YkApDocument;

// A question on the command line. Whether it is typed, clicked or scripted, the answer is a text.
struct Prompt {
    enum class Kind {
        Text,
        Point,   // "X,Y"
        Object,  // the number of the innermost object picked
        Objects, // IDS
    };

    Kind kind = Kind::Text;
    CString text;
    YkTextInput input = YkTextInput::Word;
};

// What the rest of the host needs of its window.
class Screen {
public:
    virtual ~Screen() = default;

    virtual CWnd& Frame() = 0;
    virtual CWnd& CommandInput() = 0;

    virtual void Print(CStringView text) = 0;
    // Waits for the person to answer. Nothing when they cancel.
    virtual std::optional<CString> Ask(const Prompt& prompt) = 0;

    // Nothing when the person cancels.
    virtual std::optional<std::filesystem::path> AskFileToOpen() = 0;
    virtual std::optional<std::filesystem::path> AskFileToSave(const YkApDocument& document) = 0;
    enum class SaveChoice { Save, Discard, Cancel };
    virtual SaveChoice AskSaveChanges(const YkApDocument& document) = 0;

    // The documents, their titles, the current layer or the clean-screen state may have changed.
    virtual void RefreshFrame() = 0;
    virtual void RefreshMenuBar() = 0;
    // The current drawing looks different; it is painted when the host is next idle, or by PaintNow.
    virtual void RefreshDrawing() = 0;
    // The same for what lies in that area of a drawing: the rest keeps what was painted.
    virtual void RefreshArea(const YkDbExtents& area) = 0;
    // The same when only the view has moved.
    virtual void RefreshView() = 0;
    virtual void PaintNow() = 0;

    // The canvas's width divided by its height.
    virtual double AspectRatio() const = 0;
    virtual void ClearStatusMessage() = 0;
    virtual bool ShowHelp(CStringView topic) = 0;
    // Ends the event loop, if it runs.
    virtual void Quit() = 0;
};
