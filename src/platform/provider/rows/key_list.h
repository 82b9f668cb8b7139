#pragma once

#include "platform/provider/rows/block_array.h"
#include "platform/provider/rows/spool.h"

#include <algorithm>
#include <bit>

// The keys of a keyset, for eight bytes of memory each. As long as all are single integers they are kept as such;
// otherwise they are spooled.
class KeyList {
public:
    std::size_t Size() const { return m_integers.size() + m_spool.Size(); }

    void Append(const DbRow& key)
    {
        if (const std::int64_t* integer = AsIntegerOrSpool(key))
            m_integers.push_back(*integer);
        else
            m_spool.Append(key);
    }

    void Append(std::span<const std::int64_t> keys)
    {
        if (m_spool.Size() == 0)
            m_integers.append(keys);
        for (std::size_t i = 0; m_spool.Size() > 0 && i < keys.size(); ++i)
            m_spool.Append(DbRow{keys[i]});
    }

    void Replace(std::size_t index, const DbRow& key)
    {
        if (const std::int64_t* integer = AsIntegerOrSpool(key))
            m_integers[index] = *integer;
        else
            m_spool.Replace(index, key);
    }

    // Adds the key's values to the end of `values`.
    void AppendTo(std::size_t index, DbRow& values)
    {
        if (!m_integers.empty()) {
            values.emplace_back(m_integers[index]);
            return;
        }
        DbRow key;
        m_spool.Read(index, key);
        values.insert(values.end(), key.begin(), key.end());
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
        for (std::size_t i = 0; i < m_integers.size(); ++i) {
            const std::int64_t key = m_integers[i];
            if (hashes[hash(key)] && std::ranges::binary_search(keys, key))
                places.push_back(i);
        }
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
    // Null when the key belongs in the spool, where all others then are too.
    const std::int64_t* AsIntegerOrSpool(const DbRow& key)
    {
        if (key.size() == 1 && m_spool.Size() == 0 && std::holds_alternative<std::int64_t>(key[0]))
            return &std::get<std::int64_t>(key[0]);
        for (std::size_t i = 0; i < m_integers.size(); ++i)
            m_spool.Append(DbRow{m_integers[i]});
        m_integers.clear();
        return nullptr;
    }

    BlockArray<std::int64_t> m_integers;
    Spool m_spool;
};
