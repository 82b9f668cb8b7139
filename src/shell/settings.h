#pragma once

#include "platform/base/text.h"

#include <system_error>

// An option that is on or off: its name in the registry, and what holds while it was never set.
struct SwitchOption {
    CStringView name;
    bool byDefault = false;
};

// The user's options for the data view and for queries. Nothing is cached: each member reads or writes the registry at
// once. A setter answers whether its value was written; when the profile could not take it, `error` (where given) says
// why.
class CQelDbNexusSettings {
public:
    static constexpr CStringView kDialogName = u"JexDlg:dbNexusSettingsDlg";
    static constexpr CStringView kMarkColor = u"MarkColor";
    static constexpr CStringView kZoomFactor = u"ZoomFactor";
    static constexpr SwitchOption kMarkRecs{u"MarkRecs", true};
    static constexpr SwitchOption kAccumulateRecs{u"AccumulateRecs"};
    static constexpr SwitchOption kShowAllRecs{u"ShowAllRecs"};
    static constexpr SwitchOption kShowRecs{u"ShowRecs", true};
    static constexpr SwitchOption kAccumulateObjects{u"AccumulateObjects"};
    static constexpr SwitchOption kAutoPan{u"AutoPan"};
    static constexpr SwitchOption kAutoZoom{u"AutoZoom"};
    static constexpr SwitchOption kSqlPassthru{u"SqlPassthru"};
    static constexpr SwitchOption kAutoStoreQuery{u"AutoStoreQuery"};

    static constexpr int kDefaultMarkColor = 2;
    static constexpr int kMinMarkColor = 1;
    static constexpr int kMaxMarkColor = 255;
    static constexpr int kDefaultZoomFactor = 50;
    static constexpr int kMinZoomFactor = 20;
    static constexpr int kMaxZoomFactor = 90;

    CString GetRegistryKey() const;
    bool isOn(const SwitchOption& option) const;
    bool setOn(const SwitchOption& option, bool on, std::error_code* error = nullptr);

    // Show every record and select or mark the linked ones, rather than show only those.
    bool isShowAllRecords() const { return isOn(kShowAllRecs); }
    // Each of the two also writes the other as its opposite.
    bool setShowAllRecords(bool on, std::error_code* error = nullptr)
    {
        return setOn(kShowAllRecs, on, error) && setOn(kShowRecs, !on, error);
    }
    bool setShowRecords(bool on, std::error_code* error = nullptr)
    {
        return setOn(kShowRecs, on, error) && setOn(kShowAllRecs, !on, error);
    }

    // These three count only while all records are shown. The colour is a number of the drawing palette; the setter
    // refuses one outside it.
    bool isMarkIndicatedRecords() const { return isOn(kMarkRecs); }
    bool isAccumulateRecordSet() const { return isOn(kAccumulateRecs); }
    int markColor() const;
    bool setMarkIndicatedRecords(bool on, std::error_code* error = nullptr) { return setOn(kMarkRecs, on, error); }
    bool setMarkColor(int color, std::error_code* error = nullptr);

    bool isAccumulateIndicatedObjects() const { return isOn(kAccumulateObjects); }
    bool isAutoPan() const { return isOn(kAutoPan); }
    bool isAutoZoom() const { return isOn(kAutoZoom); }
    bool setAutoPan(bool on, std::error_code* error = nullptr) { return setOn(kAutoPan, on, error); }
    bool setAutoZoom(bool on, std::error_code* error = nullptr) { return setOn(kAutoZoom, on, error); }

    // How much of the view the linked objects are to fill, in per cent. Only the setter checks the range.
    int zoomFactor() const;
    bool setZoomFactor(int percent, std::error_code* error = nullptr);

    bool isSqlPassthru() const { return isOn(kSqlPassthru); }
    bool isAutoStoreQuery() const { return isOn(kAutoStoreQuery); }
};

CQelDbNexusSettings& dbNexusSettings();

// Says that `what` could not be written into the profile, and why.
CString ProfileNotWritten(CStringView what, const std::error_code& error);
