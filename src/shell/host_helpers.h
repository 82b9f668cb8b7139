#pragma once

#include "host/api/variables.h"
#include "platform/ui/application.h"

// A value for a host system variable, read from it or written to it by name.
class CYkSysVar {
public:
    virtual ~CYkSysVar() = default;

    // False for an unknown name; the value then stays.
    bool Read(std::u16string_view name);
    // False for an unknown name, a read-only variable, or one of another type.
    bool Write(std::u16string_view name) const;

    const YkResBuf& value() const { return m_value; }

protected:
    explicit CYkSysVar(YkResBuf value) : m_value(std::move(value)) {}

    YkResBuf m_value;
};

// A variable of type short, such as USERI1.
class CYkSysInt : public CYkSysVar {
public:
    explicit CYkSysInt(std::int16_t value = 0) : CYkSysVar(value) {}
    // 0 while the value read was of another type.
    std::int16_t number() const;
};

// A short variable that is on when it is not 0, such as CMDDIA; written as 1 or 0.
class CYkSysBool : public CYkSysInt {
public:
    explicit CYkSysBool(bool on = false) : CYkSysInt(on ? 1 : 0) {}
    bool isOn() const { return number() != 0; }
};

// Whether a command is to use its dialog rather than prompts: a drawing is open and CMDDIA is not 0.
bool getCMDDIA();

// Where the file dialogs start: the folder of the current drawing's file, or for a drawing that was never saved the
// data-links folder of the profile.
CString DrawingFolder();

// How many characters the name of a new label template or query may have.
int MaxNameLength();

// The wait cursor, for the span of a long operation.
using JexHourGlass = CWaitCursor;
