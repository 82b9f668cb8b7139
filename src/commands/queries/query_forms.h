// Opening tables, and storing and running queries. A command-line form shows no message: it reports through USERI5, and
// answers the same.
#pragma once

class CQelATable;

// Always with the chooser.
void AttachTable();
// Whether both have the same name, letter case included.
bool IsSameATableName(const CQelATable& first, const CQelATable& second);

// Each takes its dialog form or its command-line form, as CMDDIA says.
void NewQueryForTable();
void EditQuery();
void ViewTable(bool edit);
void ViewLinkedTable(bool edit);

// These three leave the statements executed in USERI1, the errors in USERI2 and the rows affected in USERI3; when they
// end before anything runs, that is 0, 1 and 0.
bool ViewTableCmdLine(bool edit);
bool ViewLinkedTableCmdLine(bool edit);
bool ExecuteQueryCmdLine();

// Stores a new query, or replaces the SQL of a stored one.
bool NewQueryCmdLine(bool isNew);
bool DeleteQueryCmdLine();

// Prints the engine's three figures, and leaves them in USERI1 to USERI3.
bool ShowOpenStats();
