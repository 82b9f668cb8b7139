// How the rows view hands the user over to the drawing, and back.
#pragma once

#include "host/drawing/geometry.h"
#include "host/drawing/object_id.h"
#include "platform/base/text.h"

#include <optional>

class CJexRowsView;

// The rows view's side of the host: the checks and the setting that its link, label and lookup operations share.
// "The drawing" is the one that the data view was opened for, which need not be the active one.
class CJexRowsHost {
public:
    // The view outlives this object.
    explicit CJexRowsHost(CJexRowsView& view) : m_view(view) {}

    // Rows are shown, the frame is not busy, and the drawing is open and quiescent. Tells the user why not.
    bool CanExecuteCommand() const;
    // Both tell the user of the answer that stops an operation.
    bool IsActiveDocumentAssociated() const;
    bool IsCurrentLayerLocked() const;
    bool IsSelectionSetInDrawing() const;

    // Makes the drawing the current document and the engine's working drawing.
    bool ActivateKrvnDoc() const;

    // Runs a link, label or lookup operation, unless the drawing cannot be activated. The records stay loaded
    // meanwhile; if they were lost, the data view closes afterwards. A script reads a failure unless the operation
    // reports otherwise, and an exception ends in a message box.
    void RunOperation(const std::function<void()>& operation);
    // Whether the records and the drawing are still there. Either can go while an operation reads or prompts.
    bool CanGoOn() const;
    // Gives the focus to the host's command line, unless m_bKeepFocus.
    void ReturnToDrawing() const;

    // A command of the host is calling, so the host cannot be quiescent.
    bool m_bCommandLine = false;
    // The operation follows what the user does in the grid, and leaves the keys there.
    bool m_bKeepFocus = false;

private:
    bool IsHostAvailable() const;

    CJexRowsView& m_view;
};

// Holds the data view for an operation in the drawing: from BeginKrvnCommand on, the view is in use and its frame
// busy. A bracket that has not been completed when it goes is cancelled.
class HostCommandBracket {
public:
    explicit HostCommandBracket(CJexRowsView& view) : m_view(view) {}
    ~HostCommandBracket();
    HostCommandBracket(const HostCommandBracket&) = delete;
    HostCommandBracket& operator=(const HostCommandBracket&) = delete;

    // False when the drawing cannot be activated. With bMinimize a floating bar gets out of the way. May be repeated.
    bool BeginKrvnCommand(bool bMinimize);
    // With fActivate the bar is shown and made active again. Does nothing unless the bracket is open.
    void CompleteKrvnCommand(bool fActivate);
    // The same with activation, and says that the operation was cancelled.
    void CancelKrvnCommand();

    // The pick-first set, or else what the user selects; never empty. Each answers nothing when the user cancels, or
    // the records or the drawing went while the prompt was waiting.
    std::optional<YkDbObjectIdArray> SelectObjects() const;
    std::optional<YkGePoint> GetPoint(CStringView prompt) const;

private:
    CJexRowsView& m_view;
    bool m_bOpen = false;
};

// While commands are in their command-line form, hands a script the outcome in USERI5 and two counts in USERI1 and
// USERI2.
void SetScriptResults(bool succeeded, int first, int second);
