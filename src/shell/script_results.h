// How the command-line forms of commands talk to scripts: results go into USERI1 to USERI5, and answers come from
// prompts whose texts are resource strings. Without an open drawing no result is written.
#pragma once

#include "host/api/command_line.h"

#include <cstdint>

// Sets USERI5 to 1 or 0 and answers `ok`, so that a form can end with `return DBNSUCCESS(ok);`.
bool DBNSUCCESS(bool ok);

// Sets USERI<number>, a 16-bit variable: a value that does not fit reads as the nearest that does, 32,767 or -32,768.
void DBN_INTEGER_RESULT(std::int64_t value, int number);

// The prompt is a format that shows the present value. False when cancelled, which keeps the value; so does an empty
// answer.
// One character switches on when it is a digit from 1 to 9, and otherwise off; a longer answer keeps the value.
bool PromptOnOff(int promptId, bool& value);
// Takes a whole number from `lowest` to `highest`. Any other answer is refused with a line that says what is allowed:
// the value stays, and the answer is false as for a cancel.
bool PromptInteger(int promptId, int& value, int lowest, int highest);

// Nothing when cancelled. For an optional answer an empty text is an answer; for a required one it is nothing too.
// Names, lists of them and values take the whole line; a choice among words passes YkTextInput::Word.
std::optional<CString> PromptOptional(int promptId, YkTextInput input = YkTextInput::Name);
std::optional<CString> PromptRequired(int promptId, YkTextInput input = YkTextInput::Name);

// Prints the reason why a form did nothing as one line, and sets USERI5 to 0. Answers false.
bool RefuseOnCommandLine(CStringView reason);

// Ends a form after its main call: hands the focus back to the command line, then does as DBNSUCCESS.
bool FinishCommandLineForm(bool ok);
