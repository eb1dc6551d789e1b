#pragma once

#include <QString>

#include <optional>

namespace kevra {

/// How a value of an enum is spelt in a file.
template <class T>
struct Word {
    const char* text;
    T meaning;
};

template <class T, size_t N>
std::optional<T> meaningOf(const Word<T> (&words)[N], QStringView text)
{
    for (const auto& word : words) {
        if (text.compare(QLatin1String(word.text), Qt::CaseInsensitive) == 0)
            return word.meaning;
    }
    return {};
}

/// Empty for a value that has no word.
template <class T, size_t N>
QString wordFor(const Word<T> (&words)[N], const T& meaning)
{
    for (const auto& word : words) {
        if (word.meaning == meaning)
            return word.text;
    }
    return {};
}

} // namespace kevra
