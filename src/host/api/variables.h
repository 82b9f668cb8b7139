#pragma once

// System variables and host settings. Names ignore letter case. The values hold for all drawings.
//
//   CMDDIA            1   commands use dialogs, not prompts
//   USERI1 to USERI5  0   results for scripts
//   EXTNAMES          1   names may have 255 characters, not just 31
//   STARTUPTODAY      0
//   CleanScreenState  0   1 hides everything but the drawing and the command line
//   DBNSTATE          0   read-only: the manager palette is showing
//   VIEWSIZE              read-only: height of the current drawing's view, a real; none without a drawing
//   DBREADONLY        0   setting: tables open read-only
//   DBWORKSPACE           setting: the folder of the data links, a string

#include "platform/base/text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

// A result buffer: a typed value on its way to or from the host. Short (5003), real (5001) or string (5005).
using YkResBuf = std::variant<std::int16_t, double, CString>;

// None for an unknown name.
std::optional<YkResBuf> ykedGetVar(std::u16string_view name);

// The value of a variable of type short; 0 for any other name.
int ykedGetShortVar(std::u16string_view name);

// False for an unknown name, a read-only variable and a value of another type.
bool ykedSetVar(std::u16string_view name, const YkResBuf& value);

inline constexpr std::u16string_view kYkVarCmdDia = u"CMDDIA";
inline constexpr std::u16string_view kYkVarExtNames = u"EXTNAMES";
inline constexpr std::u16string_view kYkVarStartupToday = u"STARTUPTODAY";
inline constexpr std::u16string_view kYkVarCleanScreen = u"CleanScreenState";
inline constexpr std::u16string_view kYkVarDbnState = u"DBNSTATE";
inline constexpr std::u16string_view kYkVarViewSize = u"VIEWSIZE";
inline constexpr std::u16string_view kYkVarDbReadOnly = u"DBREADONLY";
inline constexpr std::u16string_view kYkVarDbWorkspace = u"DBWORKSPACE";

// DBWORKSPACE; "datalinks" in the profile folder unless the user has set another.
std::filesystem::path getDbWorkSpaceFilesLocation();

// DBREADONLY.
bool openReadOnlyDbTables();

// Sets DBNSTATE.
void dbNexusActiveState(bool paletteShowing);
