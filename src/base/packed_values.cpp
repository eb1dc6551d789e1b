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
    for (int shift = 48; shift >= 0; shift -= 16)
        units.push_back(char16_t(bits >> shift));
}

/// Its sign bit turned over, which puts the negative numbers below the rest.
void appendSigned(std::vector<char16_t>& units, qint64 number)
{
    appendUnsigned(units, quint64(number) ^ (quint64(1) << 63));
}

} // namespace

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
