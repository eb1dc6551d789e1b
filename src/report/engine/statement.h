#pragma once

#include "report/engine/layout.h"
#include "report/engine/words.h"

namespace kevra {

/// The words of a statement such as `12 amount size=8 when qty > 0`. Each is taken once; all failures throw Error.
class Options {
public:
    explicit Options(const QString& text);

    bool take(const QString& word);
    /// What follows `name=`.
    std::optional<QString> takeValue(const QString& name);
    /// The first bare number that is left.
    std::optional<double> takeNumber();
    double requireNumber();
    std::optional<double> takeNumber(const QString& name);
    /// Everything after `when`.
    QString takeCondition() { return std::exchange(m_condition, {}); }
    /// Sets what the options say of the element's look, format and condition.
    void applyTo(Element& element);
    /// Refuses a word that nobody took.
    void finish() const;

    template <class T, size_t N>
    std::optional<T> take(const Word<T> (&words)[N])
    {
        return takeFirst([&](const QString& word) { return meaningOf(words, word); });
    }

private:
    template <class Read>
    auto takeFirst(Read read) -> decltype(read(QString()))
    {
        for (qsizetype i = 0; i < m_words.size(); ++i) {
            if (auto meaning = read(m_words[i])) {
                m_words.removeAt(i);
                return meaning;
            }
        }
        return {};
    }
    std::optional<QRgb> takeColour(const QString& name);

    QStringList m_words;
    QString m_condition;
};

/// One line of a layout: `keyword part | part | part`.
struct Statement {
    QString keyword;
    QStringList parts;
    int line = 0;

    static Statement read(const QString& text, int line);
    /// The text as it must be written to come back as one part.
    static QString escaped(QString part);

    /// Empty when the line has fewer parts.
    QString part(int index) const { return parts.value(index); }
    QString required(int index) const;
    /// The options, which are always the last part.
    Options options(int index) const;
    void allowParts(int count) const;
};

} // namespace kevra
