// Dates and times as ISO 8601 text. For this folder only; others go through QorValueText and QorConvert.
#pragma once

#include "platform/sqldata/value.h"

bool QorIsValid(const DBDATE& date);
bool QorIsValid(const DBTIME& time);

std::string QorIsoText(const DBDATE& date);
std::string QorIsoText(const DBTIME& time);

// "HH:MM[:SS[.F]]". The time remembers how it was written.
std::optional<DBTIME> QorParseTime(std::string_view text);
// "YYYY-MM-DD", optionally followed by a blank or 'T' and a time. The timestamp remembers how it was written.
std::optional<DBTIMESTAMP> QorParseTimestamp(std::string_view text);
