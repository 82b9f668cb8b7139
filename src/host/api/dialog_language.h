#pragma once

// Dialogs that a module describes as a column of tiles, and then drives by the tiles' keys.
//
// Tiles may be set before the dialog starts, and keep their state from one start to the next. Every call does nothing
// for a null dialog and for a key that the dialog lacks.

#include "platform/ui/dialogs/dialog.h"

#include <vector>

// How a dialog ended. A button may end it with any other number as well.
inline constexpr int kYdsNotStarted = -1;
inline constexpr int kYdsCancelled = 0;
inline constexpr int kYdsAccepted = 1;

struct YdsTile {
    enum class Kind { Text, EditBox, Button, Toggle, ListBox, PopupList };

    Kind kind = Kind::Text;
    CString key;
    CString label;
    int action = 0;              // passed back in the tile's callbacks
    std::optional<int> endsWith; // a button ends the dialog with this, after its callback
    CString value;               // a toggle's is "0" or "1"; a list's is the index of the chosen entry
    std::vector<CString> entries;
    bool enabled = true;
};

enum class YdsReason { Chosen = 1, FocusLeft = 2 };

struct YdsCallbackPacket {
    int action = 0;
    CString value;
    YdsReason reason = YdsReason::Chosen;
};

enum class YdsTileMode { Enable, Disable, FocusAndSelect };

class YdsDialog : public CDialog {
public:
    YdsDialog(CStringView title, std::vector<YdsTile> tiles);

    // The id of the tile's control; 0 for an unknown key.
    int ControlOf(CStringView key) const;

    // The user worked a tile. An edit box reports Enter, and the loss of the focus.
    std::function<void(const YdsCallbackPacket&)> onAction;

private:
    friend int yds_start_dialog(YdsDialog* dialog);
    friend void yds_set_tile(YdsDialog* dialog, CStringView key, CStringView value);
    friend CString yds_get_tile(YdsDialog* dialog, CStringView key);
    friend void yds_mode_tile(YdsDialog* dialog, CStringView key, YdsTileMode mode);
    friend void yds_set_list(YdsDialog* dialog, CStringView key, std::vector<CString> entries);

    bool CreateDialogWindow(CWnd* parent) override;
    bool OnInitDialog() override;

    static YdsTile* Find(YdsDialog* dialog, CStringView key);
    void Connect(YdsTile& tile);
    void Show(const YdsTile& tile);
    void Report(YdsTile& tile, CString value, YdsReason reason = YdsReason::Chosen);

    CString m_title;
    std::vector<YdsTile> m_tiles;
    int m_status = kYdsCancelled;
};

// Runs the dialog modally and answers how it ended.
int yds_start_dialog(YdsDialog* dialog);

void yds_set_tile(YdsDialog* dialog, CStringView key, CStringView value);
// The value as last set or reported.
CString yds_get_tile(YdsDialog* dialog, CStringView key);
void yds_mode_tile(YdsDialog* dialog, CStringView key, YdsTileMode mode);
// Replaces the entries of a list.
void yds_set_list(YdsDialog* dialog, CStringView key, std::vector<CString> entries);
