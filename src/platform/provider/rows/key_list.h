#pragma once

#include "platform/provider/rows/block_array.h"
#include "platform/provider/rows/spool.h"

#include <algorithm>
#include <bit>
#include <limits>

// The keys of a keyset. As long as all are single integers they are kept as such: in four bytes each while every one
// fits in 32 bits, else in eight. Other keys are spooled, for eight bytes of memory each.
class KeyList {
public:
    std::size_t Size() const { return m_narrow.size() + m_wide.size() + m_spool.Size(); }
    // What each key costs in memory.
    std::size_t BytesPerKey() const { return m_wide.empty() && m_spool.Size() == 0 ? sizeof(std::int32_t) : 8; }

    void Append(const DbRow& key)
    {
        if (const std::int64_t* integer = AsIntegerOrSpool(key))
            AppendInteger(*integer);
        else
            m_spool.Append(key);
    }

    void Append(std::span<const std::int64_t> keys)
    {
        for (const std::int64_t key : keys) {
            if (m_spool.Size() == 0)
                AppendInteger(key);
            else
                m_spool.Append(DbRow{key});
        }
    }

    void Replace(std::size_t index, const DbRow& key)
    {
        if (const std::int64_t* integer = AsIntegerOrSpool(key)) {
            if (m_wide.empty() && FitsNarrow(*integer)) {
                m_narrow[index] = static_cast<std::int32_t>(*integer);
                return;
            }
            Widen();
            m_wide[index] = *integer;
        } else {
            m_spool.Replace(index, key);
        }
    }

    // Adds the key's values to the end of `values`.
    void AppendTo(std::size_t index, DbRow& values)
    {
        if (m_spool.Size() > 0) {
            DbRow key;
            m_spool.Read(index, key);
            values.insert(values.end(), key.begin(), key.end());
        } else {
            values.emplace_back(IntegerAt(index));
        }
    }

    bool HoldsIntegers() const { return m_spool.Size() == 0; }

    // The places of those that are among `keys`, in ascending order, in one pass.
    std::vector<std::size_t> PlacesOf(std::vector<std::int64_t> keys) const
    {
        std::ranges::sort(keys);
        // Most keys are none of them, which a bit for each hash tells at once.
        const auto bits = std::max<std::size_t>(12, std::bit_width(keys.size() * 8));
        std::vector<bool> hashes(std::size_t{1} << bits);
        const auto hash = [bits](std::int64_t key) {
            return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15U) >> (64 - bits));
        };
        for (const std::int64_t key : keys)
            hashes[hash(key)] = true;
        std::vector<std::size_t> places;
        const auto look = [&](const auto& integers) {
            for (std::size_t i = 0; i < integers.size(); ++i) {
                const std::int64_t key = integers[i];
                if (hashes[hash(key)] && std::ranges::binary_search(keys, key))
                    places.push_back(i);
            }
        };
        if (m_wide.empty())
            look(m_narrow);
        else
            look(m_wide);
        return places;
    }

    std::vector<std::size_t> PlacesOf(std::vector<DbRow> keys)
    {
        std::ranges::sort(keys);
        std::vector<std::size_t> places;
        DbRow key;
        for (std::size_t i = 0; i < m_spool.Size(); ++i) {
            m_spool.Read(i, key);
            if (std::ranges::binary_search(keys, key))
                places.push_back(i);
        }
        return places;
    }

private:
    static bool FitsNarrow(std::int64_t key)
    {
        return key >= std::numeric_limits<std::int32_t>::min() && key <= std::numeric_limits<std::int32_t>::max();
    }

    std::int64_t IntegerAt(std::size_t index) const { return m_wide.empty() ? m_narrow[index] : m_wide[index]; }

    void AppendInteger(std::int64_t key)
    {
        if (m_wide.empty() && FitsNarrow(key)) {
            m_narrow.push_back(static_cast<std::int32_t>(key));
            return;
        }
        Widen();
        m_wide.push_back(key);
    }

    void Widen()
    {
        for (std::size_t i = 0; i < m_narrow.size(); ++i)
            m_wide.push_back(m_narrow[i]);
        m_narrow.clear();
    }

    // Null when the key belongs in the spool, where all others then are too.
    const std::int64_t* AsIntegerOrSpool(const DbRow& key)
    {
        if (key.size() == 1 && m_spool.Size() == 0 && std::holds_alternative<std::int64_t>(key[0]))
            return &std::get<std::int64_t>(key[0]);
        for (std::size_t i = 0; i < m_narrow.size() + m_wide.size(); ++i)
            m_spool.Append(DbRow{IntegerAt(i)});
        m_narrow.clear();
        m_wide.clear();
        return nullptr;
    }

    BlockArray<std::int32_t> m_narrow; // while every key fits
    BlockArray<std::int64_t> m_wide;
    Spool m_spool;
};
