#pragma once

#include "platform/provider/rows/block_array.h"
#include "platform/provider/rows/spool.h"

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
