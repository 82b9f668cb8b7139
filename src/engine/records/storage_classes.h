// The part of the engine's class tree that no module works with. This engine keeps a drawing's records in a QelStore
// instead, so these classes have their place in the tree, their ids, and nothing else.
#pragma once

#include "engine/records/path.h"

// The tables of a drawing's records.
class CQelDTable : public QelClass<CQelDTable, kQelDTable> {};
class CQelDLPNTable : public QelClass<CQelDLPNTable, kQelDLPNTable, CQelDTable> {};
class CQelDMLPNTable : public QelClass<CQelDMLPNTable, kQelDMLPNTable, CQelDTable> {};
class CQelDLDEFTable : public QelClass<CQelDLDEFTable, kQelDLDEFTable, CQelDTable> {};
class CQelDLDGTable : public QelClass<CQelDLDGTable, kQelDLDGTable, CQelDTable> {};
class CQelDLabelTable : public QelClass<CQelDLabelTable, kQelDLabelTable, CQelDTable> {};
class CQelDATableTable : public QelClass<CQelDATableTable, kQelDATableTable, CQelDTable> {};
class CQelDQueryTable : public QelClass<CQelDQueryTable, kQelDQueryTable, CQelDTable> {};

// Their records, by the release that introduced them.
class CQelDRecord : public CQelObj {};
class CQelDR15LinkRecord : public CQelDRecord {};
class CQelDR13LinkRecord : public CQelDRecord {};
class CQelDR12LinkRecord : public CQelDR13LinkRecord {};
class CQelDR15LabelRecord : public CQelDRecord {};
class CQelDR15QueryRecord : public CQelDRecord {};
class CQelDR15ATableRecord : public CQelDRecord {};
class CQelDR15DORecord : public CQelDRecord {};
class CQelDR13DORecord : public CQelDRecord {};
class CQelDR12DORecord : public CQelDR13DORecord {};
class CQelDR13MLPNRecord : public CQelDRecord {};
class CQelDR15LDGRecord : public CQelDRecord {};

// Iterators over those records.
class CQelDPipe : public CQelObj {};
class CQelDEntPipe : public CQelDPipe {};
class CQelDBlockPipe : public CQelDEntPipe {};
class CQelDLPNPipe : public CQelDPipe {};
class CQelDDictPipe : public CQelDLPNPipe {};
class CQelDMLPNPipe : public CQelDPipe {};
class CQelDMLPNDictPipe : public CQelDMLPNPipe {};
class CQelDR12OutPipe : public CQelDPipe {};

// Packs and objects of the drawing side.
class CQelDPack : public CQelPack {};
class CQelDDA : public CQelStringPack {};
class CQelDIDPack : public CQelObj {};
class CQelDInsert : public CQelObj {};
class CQelDLabel : public CQelObj {};
class CQelDBlkRef : public CQelObj {};
class CQelDBlockHierarchy : public CQelObj {};
class CQelDDatabase : public CQelDBlockHierarchy {};

// Wrappers of a statement and a cursor.
class CQelDbStm : public QelClass<CQelDbStm, kQelDbStm> {};
class CQelDbCsr : public QelClass<CQelDbCsr, kQelDbCsr> {};

// Lists that are not bound to a drawing, and what serves them.
class CQelATables;
class CQelSesATables;
class CQelQueries;
class CQelSesQueries;
class CQelLinkDefs;
class CQelSesLinkDefs;
class CQelLLabelDefs;
class CQelSesLLabelDefs;
class CQelLDGDefs;
class CQelSesLDGDefs;
class CQelSSys;
class CQelRes;
class CQelEFile;
class CQelLinkConvertInfo;
