/*
 * Sets the options by a prompt, apart from the one command that opens the options dialog.
 * EditOption fixes the course for all the others: presume failure, ask, store, report. A command
 * supplies the prompt, the option's name, its present value and the store step. EditSwitch builds
 * that step for on/off options and puts a prerequisite, such as EnsureAutoPan, in front of the
 * write.
 */
#include "commands/option_commands.h"

#include "host/api/application.h"
#include "res/strings/options.h"
#include "shell/options/settings_dialog.h"
#include "shell/resource_scope.h"
#include "shell/script_results.h"
#include "shell/settings.h"

namespace {

using Settings = CQelDbNexusSettings;

// `store` writes the answer, and what it needs, into the profile; when the profile cannot take it, the command line
// says so under the option's `name`.
template <class Prompt, class Value, class Store>
void EditOption(const Prompt& prompt, int promptId, CStringView name, Value value, const Store& store)
{
    const CTemporaryResourceOverride resources;
    // Failure is reported in advance, so giving up at the prompt or failing to store needs no
    // further result.
    DBNSUCCESS(false);
    if (!prompt(promptId, value))
        return;
    std::error_code storeError;
    // The value is reported only once it is stored, so a failed write does not pass it off as the
    // new setting. A switch gives 1 or 0, a number gives itself.
    if (store(dbNexusSettings(), value, &storeError)) {
        DBN_INTEGER_RESULT(value, 1);
        DBNSUCCESS(true);
    } else if (storeError) {
        // The line names the option being edited even when it was the write of a prerequisite that
        // failed.
        RefuseOnCommandLine(ProfileNotWritten(name, storeError));
    }
}

// `prerequisite`, when given, is met before the option is turned on.
void EditSwitch(int promptId, const SwitchOption& option, bool (*prerequisite)(Settings&, std::error_code*) = nullptr)
{
    EditOption(PromptOnOff, promptId, option.name, dbNexusSettings().isOn(option),
               [&](Settings& settings, bool on, std::error_code* error) {
                   // Turning an option off skips the prerequisite, because !on already settles the
                   // bracket. When turning it on, a prerequisite that fails keeps the option
                   // itself from being written.
                   return (!on || !prerequisite || prerequisite(settings, error)) && settings.setOn(option, on, error);
               });
}

// A number outside the range is refused before anything is written.
template <int lowest, int highest>
bool NumberFrom(int promptId, int& value)
{
    // The limits are template arguments so that the function takes just a prompt and a value, the
    // shape in which EditOption also calls PromptOnOff.
    return PromptInteger(promptId, value, lowest, highest);
}

bool EnsureAutoPan(Settings& settings, std::error_code* error)
{
    // When the setting is already on, nothing is written to the profile.
    return settings.isAutoPan() || settings.setAutoPan(true, error);
}

bool EnsureShowAll(Settings& settings, std::error_code* error)
{
    return settings.isShowAllRecords() || settings.setShowAllRecords(true, error);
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
               Settings::kZoomFactor, dbNexusSettings().zoomFactor(),
               [](Settings& settings, int percent, std::error_code* error) {
                   // With auto pan off, both auto pan and auto zoom are turned on before the
                   // factor is stored. With auto pan on, auto zoom is left as it stands.
                   const bool ready =
                       settings.isAutoPan() || (settings.setAutoPan(true, error) && settings.setAutoZoom(true, error));
                   return ready && settings.setZoomFactor(percent, error);
               });
}

void CmdDvShowOnlyRecords()
{
    // mem_fn makes the setter callable with the settings object as its first argument, as
    // EditOption calls it. This option and the next go through setters of their own and not
    // through setOn.
    EditOption(PromptOnOff, IDS_PROMPT_SHOW_ONLY_RECORDS, Settings::kShowRecs.name,
               dbNexusSettings().isOn(Settings::kShowRecs), std::mem_fn(&Settings::setShowRecords));
}

void CmdDvShowAllRecords()
{
    EditOption(PromptOnOff, IDS_PROMPT_SHOW_ALL_RECORDS, Settings::kShowAllRecs.name,
               dbNexusSettings().isShowAllRecords(), std::mem_fn(&Settings::setShowAllRecords));
}

void CmdDvMarkRecords()
{
    EditSwitch(IDS_PROMPT_MARK_RECORDS, Settings::kMarkRecs, EnsureShowAll);
}

void CmdDvMarkColor()
{
    EditOption(NumberFrom<Settings::kMinMarkColor, Settings::kMaxMarkColor>, IDS_PROMPT_MARK_COLOR,
               Settings::kMarkColor, dbNexusSettings().markColor(),
               [](Settings& settings, int color, std::error_code* error) {
                   // Follows the pattern of the zoom factor: the marking of records is turned on
                   // only together with showing all records, and is left alone when all are
                   // already shown.
                   const bool ready = settings.isShowAllRecords() || (settings.setShowAllRecords(true, error) &&
                                                                      settings.setMarkIndicatedRecords(true, error));
                   return ready && settings.setMarkColor(color, error);
               });
}

void CmdDvAccumulateObjects()
{
    EditSwitch(IDS_PROMPT_ACCUMULATE_OBJECTS, Settings::kAccumulateObjects);
}

void CmdDvAccumulateRecords()
{
    // Like the marking of records, this is turned on only once all records are shown.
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
