#pragma once

#include "platform/base/text.h"

class CJexRowsView;

// The rows view's commands that link the selected rows, through the templates chosen in the frame. Where the entry for
// a new template is chosen, the user defines one first.
class CJexRowsLinker {
public:
    // The view outlives this object.
    explicit CJexRowsLinker(CJexRowsView& view) : m_view(view) {}

    void OnCreateLink() { Create(Kind::Link); }
    // Free-standing.
    void OnCreateLabel() { Create(Kind::FreeLabel); }
    void OnCreateAttachedLabel() { Create(Kind::AttachedLabel); }
    // Whichever of the three the link button shows.
    void OnCreateLinkViaMenu();
    // The same for a command of the host. Refused while another drawing is active.
    void CmdCreateLink();

private:
    enum class Kind { Link, FreeLabel, AttachedLabel };

    void Create(Kind kind);
    void CreateLink();
    void CreateLabel(bool fAttached);
    // Nothing when there is none, or the user does not finish a new one.
    std::optional<CString> ChosenTemplate(bool bLinkTemplate);

    CJexRowsView& m_view;
};
