// A list of typed items: the form in which a query or template travels from one drawing to another.
#pragma once

#include "platform/base/text.h"

#include <array>
#include <variant>

enum EQelResType : std::int32_t {
    kQelResReal = 5001,
    kQelResShort = 5003,
    kQelResString = 5005,
    kQelResPoint = 5009,
    kQelResLong = 5010,
    kQelResListBegin = 5016,
    kQelResListEnd = 5017,
    kQelResNil = 5019,
};

using QelResPoint = std::array<double, 3>;

struct QelResItem {
    EQelResType type = kQelResNil;
    // By type: double, int16_t, CString, QelResPoint, int32_t; nothing for the last three.
    std::variant<std::monostate, double, std::int16_t, CString, QelResPoint, std::int32_t> value{};

    bool operator==(const QelResItem&) const = default;
};

// The engine writes no string item of more than 1,000 characters; it splits longer texts.
using CQelResBuf = std::vector<QelResItem>;
