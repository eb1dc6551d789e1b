#pragma once

#include <QString>
#include <QStringList>

namespace kevra {

/// The codes a row of toggle buttons has chosen, kept as one text: each code cut or filled to its width and put
/// behind a comma, in the order chosen. The text is read back by splitting at the commas and comparing whole
/// trimmed codes, so it does not matter whether a store kept the last code's blanks.
class ChosenCodes {
public:
    ChosenCodes(QString text, int width) : m_text(std::move(text)), m_width(width) {}

    const QString& text() const { return m_text; }
    QStringList codes() const;
    bool holds(const QString& code) const;

    /// Chooses a code not yet chosen, or lets every occurrence of a chosen one go. Answers whether it is chosen.
    bool toggle(const QString& code);
    void choose(const QString& code);
    void drop(const QString& code);

private:
    QString key(const QString& code) const;
    void write(const QStringList& codes);

    QString m_text;
    int m_width;
};

} // namespace kevra
