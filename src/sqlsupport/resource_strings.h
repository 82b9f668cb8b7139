// The SQL interface's own texts: the messages of its error codes and of system errors. Each has a built-in English
// text; a translation may replace it through the file "qorloc.xmx", which is looked for as CQorDirMisc::FindFile looks
// for files. Its lines are written like those of the resource strings:
//
//     1000 34 "Datenausnahme"          group, number, text
//
// The file is read at the first lookup; a missing or unreadable file, or a string that it lacks, leaves the built-in
// text. Lookups may come from any thread.
#pragma once

#include "platform/base/text.h"

#include <filesystem>

inline constexpr int kQorErrorTextGroup = 1000;  // by message number of an error code (see QorErrorText)
inline constexpr int kQorSystemTextGroup = 2000; // by message number of a system error (see CQorDirMisc::OSErrorText)

CString QorGetResStrObj(int group, int id, CStringView builtIn);

// Reads the texts from that file in place of those read before; none when the file cannot be read.
void QorLoadResStrings(const std::filesystem::path& file);
