#pragma once

// Printing and asking on the command line. A prompt may start inside or outside a command and
// returns when it is answered; windows stay alive meanwhile. A prompt that starts while another
// one waits counts as cancelled.

#include "host/drawing/geometry.h"
#include "platform/base/text.h"

#include <optional>
#include <string_view>

// Prints the text as it is: fill in formats beforehand. '\n' ends a line.
void ykutPrintf(std::u16string_view text);

// Ends a line left open by ykutPrintf and shows the prompt again.
void ykedPostCommandPrompt();

enum class YkPromptStatus {
    Answered = 5100,
    Empty = 5000,          // Enter alone
    NothingPicked = -5001, // a click on no object, or an answer that names none
    Cancelled = -5002,
};

// Converts to true when answered; only then does the value mean something.
template <class Value>
struct YkAnswer {
    YkPromptStatus status = YkPromptStatus::Cancelled;
    Value value{};

    explicit operator bool() const { return status == YkPromptStatus::Answered; }
};

enum class YkTextInput {
    Word,             // at the keyboard a blank ends the answer, unless it is typed in double quotes, inside which
                      // a double quote is written twice
    Name,             // only Enter ends it; at the keyboard it may be typed in double quotes too, as a word
    WholeLine,        // only Enter ends it
    Password,         // a whole line that is never shown: not while typing, in the history or in script output
    ConnectionString, // a whole line in which the value of a Password or Pwd key is masked likewise
};

// None when cancelled; an empty answer is an empty text.
std::optional<CString> ykedGetString(std::u16string_view prompt, YkTextInput input = YkTextInput::Word);

// Asks again after an empty answer and after one that is no point. None when cancelled.
std::optional<YkGePoint> ykedGetPoint(std::u16string_view prompt);
