#pragma once

#include "platform/base/text.h"

#include <optional>
#include <vector>

// The one row that the user is editing: for each field that was typed into, its new text and the one it had before.
class CRowDataCache {
public:
    static constexpr int kNoRow = -1;

    // Forgets all texts.
    void Begin(int nRowIndex);
    void Clear() { Begin(kNoRow); }
    void SetFieldCount(int nFieldCount);
    int GetFieldCount() const { return m_nFieldCount; }

    int GetRowIndex() const { return m_nRowIndex; }
    bool IsEmpty() const { return m_nRowIndex == kNoRow; }
    bool IsRowInEdit(int nRowIndex) const { return !IsEmpty() && m_nRowIndex == nRowIndex; }

    // A field outside the row is ignored, and has no texts.
    void SetFieldValue(int nField, CStringView text);
    std::optional<CString> GetFieldValue(int nField) const;
    void SetOldFieldValue(int nField, CStringView text);
    std::optional<CString> GetOldFieldValue(int nField) const;
    // The fields whose new text differs from the old one.
    std::vector<int> ChangedFields() const;

private:
    bool IsField(int nField) const { return nField >= 0 && nField < GetFieldCount(); }

    int m_nRowIndex = kNoRow;
    int m_nFieldCount = 0;
    std::vector<std::optional<CString>> m_newValues;
    std::vector<std::optional<CString>> m_oldValues;
};
