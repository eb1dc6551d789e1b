/*
 * Writes values as a run of 16-bit units and reads such a run back. `pack` puts a kind unit before
 * each value and leaves numbers and dates to the append helpers; `unpack` reads the kind and lets
 * the matching take helper consume the rest from the front of one shared span. Each take helper
 * must consume exactly what was written for its kind, or every value after it is misread, so the
 * two sides change together.
 */
#include "base/packed_values.h"

#include <algorithm>
#include <string_view>

namespace kevra {

namespace {

// The kinds in the order of Value's.
enum Kind : char16_t { Text, Number, Date, Flag };

/// From the most significant unit, so that unsigned units compare as the number does.
void appendUnsigned(std::vector<char16_t>& units, quint64 bits)
{
    // Four units, the highest 16 bits first; the cast drops what lies above them. 0x12345 goes in
    // as 0, 0, 1, 0x2345.
    for (int shift = 48; shift >= 0; shift -= 16)
        units.push_back(char16_t(bits >> shift));
}

/// Its sign bit turned over, which puts the negative numbers below the rest.
void appendSigned(std::vector<char16_t>& units, qint64 number)
{
    // -1 goes in as 0x7FFF and three times 0xFFFF, 0 as 0x8000 and three times 0, so an unsigned
    // comparison puts -1 first.
    appendUnsigned(units, quint64(number) ^ (quint64(1) << 63));
}

quint64 takeUnsigned(std::span<const char16_t>& units)
{
    quint64 bits = 0;
    for (int unit = 0; unit < 4; ++unit)
        bits = bits << 16 | units[size_t(unit)];
    units = units.subspan(4);
    return bits;
}

qint64 takeSigned(std::span<const char16_t>& units)
{
    return qint64(takeUnsigned(units) ^ (quint64(1) << 63));
}

QString takeText(std::span<const char16_t>& units)
{
    const auto end = std::ranges::find(units, u'\0');
    // Codes hold no 0, so most texts come out at once.
    if (end + 1 < units.end() && end[1] == 0) {
        QString text(reinterpret_cast<const QChar*>(units.data()), end - units.begin());
        units = units.subspan(size_t(end - units.begin()) + 2);
        return text;
    }
    QString text;
    // A text with a 0 inside comes out piece by piece: `at` is where the piece begins, then where
    // its 0 is. For A, 0, 1, B, 0, 0 the 1 puts a 0 back into the text and `at` skips to B; the
    // second 0 after B ends it.
    for (size_t at = 0;; at += 2) {
        const auto null = std::ranges::find(units.subspan(at), u'\0');
        text.append(reinterpret_cast<const QChar*>(units.data() + at), null - (units.begin() + qsizetype(at)));
        at = size_t(null - units.begin());
        if (units[at + 1] == 0) {
            units = units.subspan(at + 2);
            return text;
        }
        text.append(QChar(u'\0'));
    }
}

} // namespace

void PackedValues::unpack(std::span<const char16_t> units, Value* into)
{
    for (; !units.empty(); ++into) {
        const char16_t kind = units.front();
        units = units.subspan(1);
        switch (kind) {
        case Text:
            *into = takeText(units);
            break;
        case Number: {
            // Read in a statement of its own, as the order in which a call's arguments are
            // evaluated is not fixed and the high part lies first.
            const qint64 high = takeSigned(units);
            *into = Decimal::fromScaledParts(high, takeUnsigned(units));
            break;
        }
        case Date:
            *into = QDate::fromJulianDay(takeSigned(units));
            break;
        default:
            *into = Value(units.front() != 0);
            units = units.subspan(1);
        }
    }
}

// The units handed out by `units()` lie in the array refilled here, so a span taken before is no
// longer good. The kind goes first because Value's own `<` compares the kind before the data.
void PackedValues::pack(const Value* values, int count)
{
    m_units.clear();
    for (int index = 0; index < count; ++index) {
        values[index].visit([this](const auto& data) {
            using Data = std::decay_t<decltype(data)>;
            if constexpr (std::same_as<Data, QString>) {
                m_units.push_back(Text);
                const std::u16string_view text(reinterpret_cast<const char16_t*>(data.utf16()), size_t(data.size()));
                // Codes hold no 0, so most texts go in at once.
                if (text.find(u'\0') == text.npos) {
                    const size_t at = m_units.size();
                    m_units.resize(at + text.size() + 2);
                    std::ranges::copy(text, m_units.begin() + qsizetype(at));
                    return; // resized with the two 0 that end it
                }
                for (size_t start = 0;;) {
                    const size_t null = text.find(u'\0', start);
                    // Copies up to and including the 0, and the 1 after it tells it from the end.
                    // As 0, 0 is below 0, 1, a text comes before the same text with a 0 added.
                    m_units.insert(m_units.end(), text.begin() + start,
                                   null == text.npos ? text.end() : text.begin() + null + 1);
                    if (null == text.npos)
                        break;
                    m_units.push_back(1);
                    start = null + 1;
                }
                m_units.insert(m_units.end(), {0, 0});
            } else if constexpr (std::same_as<Data, Decimal>) {
                m_units.push_back(Number);
                const auto [high, low] = data.scaledParts();
                appendSigned(m_units, high);
                appendUnsigned(m_units, low);
            } else if constexpr (std::same_as<Data, QDate>) {
                m_units.push_back(Date);
                appendSigned(m_units, data.toJulianDay());
            } else {
                m_units.insert(m_units.end(), {Flag, char16_t(data)});
            }
        });
    }
}

} // namespace kevra
