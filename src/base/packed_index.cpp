/*
 * Numbers distinct keys from 0 in the order they are first inserted. The keys lie end to end in
 * m_keys, with their starts in m_startOf, while a hash table with linear probing finds a key's
 * number. insert makes room first, then lets slotOf find either the key or the empty slot where it
 * belongs.
 */
#include "base/packed_index.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace kevra {

qsizetype PackedIndex::insert(std::span<const char16_t> key)
{
    // Growing comes before the search, as it moves the slots. It also builds the first table, and
    // keeps slots empty so that probing ends: 64 slots take 43 keys before the next insert doubles
    // them.
    if (size() * 3 >= qsizetype(m_slots.size()) * 2)
        grow();
    const quint32 hash = hashOf(key);
    const size_t place = slotOf(key, hash);
    Slot& slot = m_slots[place];
    if (slot.numberOf != Slot::Empty)
        return slot.number();
    // The number and start are read before the key is appended, while both sizes still point at
    // the new entry.
    slot = {hash, quint32(size()), quint32(m_keys.size())};
    m_startOf.push_back(slot.start);
    m_keys.insert(m_keys.end(), key.begin(), key.end());
    m_last = place;
    return slot.number();
}

// The span points into m_keys, so an insert that reallocates it leaves the span dangling.
std::span<const char16_t> PackedIndex::key(qsizetype number) const
{
    const size_t begin = m_startOf[size_t(number)];
    const size_t end = number + 1 < size() ? m_startOf[size_t(number + 1)] : m_keys.size();
    return std::span(m_keys).subspan(begin, end - begin);
}

std::vector<qsizetype> PackedIndex::ordered() const
{
    std::vector<qsizetype> numbers(static_cast<size_t>(size()));
    std::iota(numbers.begin(), numbers.end(), 0);
    std::vector<std::span<const char16_t>> keys;
    keys.reserve(numbers.size());
    for (const qsizetype number : numbers)
        keys.push_back(key(number));
    // Sorts by the value of the UTF-16 units, not by any language's order. The keys stay in place
    // and are looked up by number while the numbers move.
    std::ranges::sort(numbers, [&keys](qsizetype a, qsizetype b) {
        return std::ranges::lexicographical_compare(keys[size_t(a)], keys[size_t(b)]);
    });
    return numbers;
}

/// Quicker than a general hash over keys of a few words, and spread as well over codes that differ anywhere.
quint32 PackedIndex::hashOf(std::span<const char16_t> key)
{
    constexpr quint64 Multiplier = 0xff51afd7ed558ccdULL;
    const auto* bytes = reinterpret_cast<const char*>(key.data());
    size_t size = key.size_bytes();
    // The size is mixed in because the last word is filled with zeros; otherwise a key and the
    // same key with a zero unit added would hash alike.
    quint64 hash = 0x9e3779b97f4a7c15ULL ^ size;
    while (size > 0) {
        quint64 word = 0;
        const size_t taken = std::min(size, sizeof word);
        std::memcpy(&word, bytes, taken);
        bytes += taken;
        size -= taken;
        hash = (hash ^ word) * Multiplier;
        // Multiplying carries changes only upwards, so the high half is folded down to the low
        // bits that choose the slot.
        hash ^= hash >> 32;
    }
    hash *= 0xc4ceb9fe1a85ec53ULL;
    return quint32(hash ^ hash >> 33);
}

size_t PackedIndex::slotOf(std::span<const char16_t> key, quint32 hash) const
{
    // A key repeated in a row is found without probing.
    if (m_last < m_slots.size() && m_slots[m_last].hash == hash && holds(m_slots[m_last], key))
        return m_last;
    // The mask stands in for a modulo, which needs a slot count that is a power of two; grow
    // starts at 64 and doubles.
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& found = m_slots[slot];
        if (found.numberOf == Slot::Empty)
            return slot;
        if (found.hash == hash && holds(found, key))
            return m_last = slot;
    }
}

/// No key is the start of another, so the units stored after the slot's own need not be cut off.
bool PackedIndex::holds(const Slot& slot, std::span<const char16_t> key) const
{
    // The size test stops the comparison from running past the end of m_keys when the slot's key
    // is among the last.
    return qsizetype(slot.start) + std::ssize(key) <= std::ssize(m_keys)
           && std::equal(key.begin(), key.end(), m_keys.begin() + qsizetype(slot.start));
}

void PackedIndex::grow()
{
    std::vector<Slot> slots(std::max<size_t>(64, m_slots.size() * 2));
    const size_t mask = slots.size() - 1;
    for (const Slot& kept : m_slots) {
        if (kept.numberOf == Slot::Empty)
            continue;
        // The kept hash is enough to place the slot again; the keys are distinct, so none is
        // compared.
        size_t slot = kept.hash & mask;
        while (slots[slot].numberOf != Slot::Empty)
            slot = (slot + 1) & mask;
        slots[slot] = kept;
    }
    m_slots = std::move(slots);
    // The remembered place belongs to the old table; this value fails the bounds test in slotOf.
    m_last = std::numeric_limits<size_t>::max();
}

} // namespace kevra
