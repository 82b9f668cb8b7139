// The commands whose names start with "dbn", apart from those of the palette and the options. During a reference edit
// only dbnOpenStats, dbnShowLabels and the two properties commands run.
#pragma once

// Data sources
void CmdDbnConfigure();
void CmdDbnConnect();
void CmdDbnDisconnect();
void CmdDbnOpenStats();

// Templates
void CmdDbnDefineLT();
void CmdDbnDefineLLT();
void CmdDbnEditLT();
void CmdDbnEditLLT();
void CmdDbnDeleteLT();
void CmdDbnDeleteLLT();
void CmdDbnImportTS();
void CmdDbnExportTS();
void CmdDbnPropsLT();
void CmdDbnPropsLblT();

// Queries and tables
void CmdDbnExecuteQry();
void CmdDbnNewQryTable();
void CmdDbnNewQryLT();
void CmdDbnEditQry();
void CmdDbnDeleteQry();
void CmdDbnImportQS();
void CmdDbnExportQS();
void CmdDbnViewTable();
void CmdDbnEditTable();
void CmdDbnViewLinkedTable();
void CmdDbnEditLinkedTable();

// Links and labels
void CmdDbnSelectLinks();
void CmdDbnDeleteLinks();
void CmdDbnExportLinks();
void CmdDbnLinkManager();
void CmdDbnSync();
void CmdDbnLinkConversion();
void CmdDbnReloadLabels();
void CmdDbnShowLabels();
void CmdDbnDeleteLabels();
void CmdDbnHideLabels();
