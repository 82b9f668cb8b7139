#pragma once

#include "dataview/frame/progress_dialog.h"

class JexDataGridView;

// While it lives, a search through the grid that lasts longer than half a second shows that it runs and how far it has
// come, and Escape or the dialog's Cancel stop it. User-interface thread only.
class CJexSearchProgress {
public:
    explicit CJexSearchProgress(JexDataGridView& grid);
    CJexSearchProgress(const CJexSearchProgress&) = delete;
    CJexSearchProgress& operator=(const CJexSearchProgress&) = delete;
    ~CJexSearchProgress();

private:
    bool GoOn(int percentDone);

    JexDataGridView& m_grid;
    CProgressDlg m_progress;
};
