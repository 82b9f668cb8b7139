// The commands that set the options. Each but the first prompts with the present value, turns on what the new value
// depends on, and reports the value in USERI1 and its success in USERI5. All run during a reference edit too.
#pragma once

// Opens the options dialog.
void CmdDvSettings();

void CmdDvAutoPan();
void CmdDvAutoZoom();
void CmdDvZoomFactor();
void CmdDvShowOnlyRecords();
void CmdDvShowAllRecords();
void CmdDvMarkRecords();
void CmdDvMarkColor();
void CmdDvAccumulateObjects();
void CmdDvAccumulateRecords();
void CmdDbnSendAsNative();
void CmdDbnAutoStoreQueries();
