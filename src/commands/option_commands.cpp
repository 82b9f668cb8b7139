#include "commands/option_commands.h"

#include "host/api/application.h"
#include "res/strings/options.h"
#include "shell/options/settings_dialog.h"
#include "shell/resource_scope.h"
#include "shell/script_results.h"
#include "shell/settings.h"

namespace {

using Settings = CQelDbNexusSettings;

template <class Prompt, class Value, class Store>
void EditOption(const Prompt& prompt, int promptId, Value value, const Store& store)
{
    const CTemporaryResourceOverride resources;
    DBNSUCCESS(false);
    if (prompt(promptId, value) && store(dbNexusSettings(), value)) {
        DBN_INTEGER_RESULT(value, 1);
        DBNSUCCESS(true);
    }
}

// `prerequisite`, when given, is met before the option is turned on.
void EditSwitch(int promptId, const SwitchOption& option, bool (*prerequisite)(Settings&) = nullptr)
{
    EditOption(PromptOnOff, promptId, dbNexusSettings().isOn(option), [&](Settings& settings, bool on) {
        return (!on || !prerequisite || prerequisite(settings)) && settings.setOn(option, on);
    });
}

// A number outside the range is refused before anything is written.
template <int lowest, int highest>
bool NumberFrom(int promptId, int& value)
{
    return PromptInteger(promptId, value, lowest, highest);
}

bool EnsureAutoPan(Settings& settings)
{
    return settings.isAutoPan() || settings.setAutoPan(true);
}

bool EnsureShowAll(Settings& settings)
{
    return settings.isShowAllRecords() || settings.setShowAllRecords(true);
}

} // namespace

void CmdDvSettings()
{
    ShowOptionsDialog(ykedGetKrvnFrame());
}

void CmdDvAutoPan()
{
    EditSwitch(IDS_PROMPT_AUTO_PAN, Settings::kAutoPan);
}

void CmdDvAutoZoom()
{
    EditSwitch(IDS_PROMPT_AUTO_ZOOM, Settings::kAutoZoom, EnsureAutoPan);
}

void CmdDvZoomFactor()
{
    EditOption(NumberFrom<Settings::kMinZoomFactor, Settings::kMaxZoomFactor>, IDS_PROMPT_ZOOM_FACTOR,
               dbNexusSettings().zoomFactor(), [](Settings& settings, int percent) {
                   const bool ready = settings.isAutoPan() || (settings.setAutoPan(true) && settings.setAutoZoom(true));
                   return ready && settings.setZoomFactor(percent);
               });
}

void CmdDvShowOnlyRecords()
{
    EditOption(PromptOnOff, IDS_PROMPT_SHOW_ONLY_RECORDS, dbNexusSettings().isOn(Settings::kShowRecs),
               std::mem_fn(&Settings::setShowRecords));
}

void CmdDvShowAllRecords()
{
    EditOption(PromptOnOff, IDS_PROMPT_SHOW_ALL_RECORDS, dbNexusSettings().isShowAllRecords(),
               std::mem_fn(&Settings::setShowAllRecords));
}

void CmdDvMarkRecords()
{
    EditSwitch(IDS_PROMPT_MARK_RECORDS, Settings::kMarkRecs, EnsureShowAll);
}

void CmdDvMarkColor()
{
    EditOption(NumberFrom<Settings::kMinMarkColor, Settings::kMaxMarkColor>, IDS_PROMPT_MARK_COLOR,
               dbNexusSettings().markColor(), [](Settings& settings, int color) {
                   const bool ready = settings.isShowAllRecords() ||
                                      (settings.setShowAllRecords(true) && settings.setMarkIndicatedRecords(true));
                   return ready && settings.setMarkColor(color);
               });
}

void CmdDvAccumulateObjects()
{
    EditSwitch(IDS_PROMPT_ACCUMULATE_OBJECTS, Settings::kAccumulateObjects);
}

void CmdDvAccumulateRecords()
{
    EditSwitch(IDS_PROMPT_ACCUMULATE_RECORDS, Settings::kAccumulateRecs, EnsureShowAll);
}

void CmdDbnSendAsNative()
{
    EditSwitch(IDS_PROMPT_SEND_AS_NATIVE, Settings::kSqlPassthru);
}

void CmdDbnAutoStoreQueries()
{
    EditSwitch(IDS_PROMPT_AUTO_STORE_QUERIES, Settings::kAutoStoreQuery);
}
