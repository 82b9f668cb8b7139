#pragma once

#include "engine/records/object.h"

class YdsDialog;
struct YdsCallbackPacket;

inline constexpr EQelClassId kQelDlgOp{79};

// What a run answers. Tile actions answer their own code, which for accepting and cancelling is the same number.
enum EQelDlgStatus : int { kQelDlgAccepted = 75, kQelDlgCancelled = 76, kQelDlgNothingToDo = 154 };

// An operation that talks to the user through a dialog of the host's dialog language, or else on the command line.
class CQelDlgOp : public CQelObj {
public:
    static constexpr CStringView kStatusTile = u"dlgsys";

    CQelDlgOp();
    ~CQelDlgOp() override;
    CQelDlgOp(const CQelDlgOp&) = delete;
    CQelDlgOp& operator=(const CQelDlgOp&) = delete;

    EQelClassId isA() const override { return kQelDlgOp; }
    bool isKindOf(EQelClassId id) const override { return id == kQelDlgOp; }

    // Takes the dialog, whose tile actions come to OnTileAction from now on.
    void BindDialog(std::unique_ptr<YdsDialog> dialog);

    virtual bool init() { return true; }
    virtual EQelDlgStatus Run() { return kQelDlgNothingToDo; }
    virtual int OnTileAction(const YdsCallbackPacket& /*packet*/) { return kQelDlgNothingToDo; }

    // In the dialog's status line, which an empty text clears; without a dialog, on the command line.
    virtual void ShowMessage(CStringView text);
    void ShowValue(std::optional<CStringView> format, CStringView argument);
    // Opens the help topic of this class. False when there is none.
    bool ShowHelp() const;

    // One line about a column or a path: nothing when it has no name, and empty for any other object.
    static std::optional<CString> PrintReport(const CQelObj& object);

protected:
    // Null while none is bound.
    YdsDialog* Dialog() const { return m_pDialog.get(); }
    void SetTile(CStringView key, CStringView text) const;
    CString GetTileText(CStringView key) const;

private:
    std::unique_ptr<YdsDialog> m_pDialog;
};
