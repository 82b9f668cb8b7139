/*
 * Packs a list entry into a block of fixed size for drag and drop, and answers the drags over a
 * window. The data is unpacked and judged once, on entering; m_accepted carries the result until
 * the drop or the leaving clears it.
 */
#include "query/dragdrop/drop_target.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr CStringView kFormatName = u"CJexTargetObject";

struct Payload {
    std::array<char16_t, 1024> text; // ends with a zero
    std::int32_t sourceId;
};

} // namespace

std::optional<COleDataObject> CJexTargetObject::Pack() const
{
    Payload payload{{}, sourceId};
    // One place is kept for the closing zero, so 1023 characters fit and 1024 do not.
    if (text.size() >= payload.text.size())
        return std::nullopt;
    text.copy(payload.text.data(), text.size());
    COleDataObject data{CString(kFormatName), std::vector<std::byte>(sizeof payload)};
    std::memcpy(data.bytes.data(), &payload, sizeof payload);
    return data;
}

std::optional<CJexTargetObject> CJexTargetObject::Unpack(const COleDataObject& data)
{
    Payload payload{};
    if (data.format != kFormatName || data.bytes.size() != sizeof payload)
        return std::nullopt;
    std::memcpy(&payload, data.bytes.data(), sizeof payload);
    // The bytes come from the drag source, so the end is forced before the text is read up to its
    // zero.
    payload.text.back() = 0;
    return CJexTargetObject{payload.text.data(), payload.sourceId};
}

void CJexDropTarget::OnDragEnter(const COleDataObject& data, CPoint /*point*/)
{
    m_accepted = CJexTargetObject::Unpack(data);
    if (m_accepted && m_owner.CanDrop(*m_accepted) == DROPEFFECT_NONE)
        m_accepted.reset();
}

DROPEFFECT CJexDropTarget::OnDragOver(CPoint /*point*/)
{
    // A move is also shown as a copy here; the owner settles the real effect in its OnDrop.
    return m_accepted ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CJexDropTarget::OnDrop(CPoint point, DROPEFFECT /*effect*/)
{
    const auto payload = std::exchange(m_accepted, std::nullopt);
    return payload ? m_owner.OnDrop(*payload, point) : DROPEFFECT_NONE;
}
