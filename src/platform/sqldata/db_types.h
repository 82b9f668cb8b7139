// How a data provider describes columns and parameters.
#pragma once

#include "platform/base/text.h"

#include <cstddef>
#include <cstdint>
#include <optional>

enum DBTYPE : std::uint16_t {
    DBTYPE_EMPTY = 0,
    DBTYPE_I2 = 2,
    DBTYPE_I4 = 3,
    DBTYPE_R4 = 4,
    DBTYPE_R8 = 5,
    DBTYPE_BSTR = 8,
    DBTYPE_BOOL = 11,    // travels as the integer 0 or 1
    DBTYPE_VARIANT = 12, // no declared type: every value keeps the kind it has
    DBTYPE_IUNKNOWN = 13,
    DBTYPE_DECIMAL = 14,
    DBTYPE_I8 = 20,
    DBTYPE_GUID = 72, // travels as text
    DBTYPE_BYTES = 128,
    DBTYPE_STR = 129,
    DBTYPE_WSTR = 130,
    DBTYPE_NUMERIC = 131,
    DBTYPE_DBDATE = 133,
    DBTYPE_DBTIME = 134,
    DBTYPE_DBTIMESTAMP = 135,
};

enum DBCOLUMNFLAGS : std::uint32_t {
    DBCOLUMNFLAGS_WRITE = 0x4,
    DBCOLUMNFLAGS_WRITEUNKNOWN = 0x8,
    DBCOLUMNFLAGS_ISFIXEDLENGTH = 0x10,
    DBCOLUMNFLAGS_ISNULLABLE = 0x20, // may be left empty, which includes a key that is assigned automatically
    DBCOLUMNFLAGS_ISLONG = 0x80,     // long data: neither sorted nor edited
    DBCOLUMNFLAGS_KEYCOLUMN = 0x8000,
};

// The size of a text or binary column that has no limit of its own.
inline constexpr std::size_t kQorUnboundedLength = 0x3FFFFFFF;

struct DBCOLUMNINFO {
    CString name;                 // raw, never delimited
    std::size_t iOrdinal = 0;     // from 1
    std::uint32_t dwFlags = 0;    // DBCOLUMNFLAGS
    std::size_t ulColumnSize = 0; // characters of a text, bytes of a binary column
    DBTYPE wType = DBTYPE_EMPTY;
    int bPrecision = 0; // digits of an exact number; 0 when neither digits nor scale are limited
    int bScale = 0;
    std::optional<CString> defaultValue; // the default as display text, where it is a constant
};

struct DBPARAMINFO {
    CString name;             // without its ':' or '@'; empty for '?'
    std::size_t iOrdinal = 0; // from 1
    DBTYPE wType = DBTYPE_VARIANT;
};
