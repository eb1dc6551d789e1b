#pragma once

#include <QtGlobal>

#include <limits>
#include <span>
#include <vector>

namespace kevra {

/// Keys of code units, as `PackedValues` makes them of one count of values, numbered in the order they came and found
/// by a hash of their units. The keys lie end to end in one array and each slot is small: a report looks tens of
/// thousands of keys up hundreds of thousands of times, and a general hash of texts spent most of that following each
/// text through a heap that a long day has scattered.
class PackedIndex {
public:
    static constexpr qsizetype None = -1;

    qsizetype size() const { return qsizetype(m_startOf.size()); }

    /// The key's number, or None.
    qsizetype find(std::span<const char16_t> key) const
    {
        return m_slots.empty() ? None : m_slots[slotOf(key, hashOf(key))].number();
    }
    /// The key's number, a new one when it was not there yet.
    qsizetype insert(std::span<const char16_t> key);

    std::span<const char16_t> key(qsizetype number) const;
    /// The numbers, in the order of their keys' units.
    std::vector<qsizetype> ordered() const;

private:
    struct Slot {
        static constexpr quint32 Empty = std::numeric_limits<quint32>::max();
        quint32 hash = 0;
        quint32 numberOf = Empty;
        /// Where the key begins, as in `m_startOf`; kept here too so that a lookup reads no other array before it
        /// compares.
        quint32 start = 0;

        qsizetype number() const { return numberOf == Empty ? None : qsizetype(numberOf); }
    };

    static quint32 hashOf(std::span<const char16_t> key);
    /// Where the slot that holds the key is, or the empty one where it would go.
    size_t slotOf(std::span<const char16_t> key, quint32 hash) const;
    bool holds(const Slot& slot, std::span<const char16_t> key) const;
    void grow();

    std::vector<Slot> m_slots;
    std::vector<char16_t> m_keys;
    std::vector<quint32> m_startOf;
    /// Where the slot found last is, as lines of one key often come together; past the slots when there is none.
    mutable size_t m_last = std::numeric_limits<size_t>::max();
};

} // namespace kevra
