// The order of the records in the two kinds of set file. Markers are read without regard to letter case.
//
//     DBNXS R15|   QUERYSET R15|   queries   QUERYSET R15 END   DBNXS R15 END
//
//     DBNXS R15|   TMPLSET R15|
//         [ LNTSET R15|   link templates    LNTSET R15 END ]
//         [ LBTSET R15|   label templates   LBTSET R15 END ]
//     TMPLSET R15 END   DBNXS R15 END
//
// Each query or template is one list, as the engine writes it.
#pragma once

#include "engine/records/query.h"
#include "engine/records/templates.h"
#include "manager/sets/set_records.h"

struct EncodedSet {
    std::string bytes;
    // The name of a record that the format cannot carry; the bytes are then of no use.
    std::optional<CString> refused;
    int written = 0; // records
};

EncodedSet EncodeQuerySet(const CQelList<CQelQuery>& queries);
// Leaves out the templates that are not the drawing's own.
EncodedSet EncodeTemplateSet(const CQelList<CQelLTable>& linkTemplates, const CQelList<CQelLLabelDef>& labelTemplates);

struct QuerySet {
    std::vector<CQelQuery> queries;
    bool damaged = false;
    bool foreign = false; // the file does not begin as a set of this kind
};

struct TemplateSet {
    std::vector<CQelLTable> linkTemplates;
    std::vector<CQelLLabelDef> labelTemplates;
    bool damaged = false;
    bool foreign = false;
};

// Both answer what the file holds up to the set's end, or, as `damaged`, up to the first record that makes no sense
// there. A file of another kind is an empty set that is `foreign`. A list that the engine cannot read is passed over.
QuerySet DecodeQuerySet(const SetFileSource& source);
TemplateSet DecodeTemplateSet(const SetFileSource& source);
