/*
 * Keeps a choice of codes in one text and no other state: a change reads the text into a list,
 * alters the list and writes the whole text back. Codes are compared cut and trimmed, through
 * key().
 */
#include "framework/touch/chosen_codes.h"

namespace kevra {

QString ChosenCodes::key(const QString& code) const
{
    return code.left(m_width).trimmed();
}

QStringList ChosenCodes::codes() const
{
    QStringList codes;
    for (const QString& part : m_text.split(',', Qt::SkipEmptyParts))
        if (const QString code = part.trimmed(); !code.isEmpty())
            codes << code;
    return codes;
}

bool ChosenCodes::holds(const QString& code) const
{
    return codes().contains(key(code));
}

bool ChosenCodes::toggle(const QString& code)
{
    if (holds(code)) {
        drop(code);
        return false;
    }
    choose(code);
    return true;
}

void ChosenCodes::choose(const QString& code)
{
    if (key(code).isEmpty() || holds(code))
        return;
    QStringList chosen = codes();
    chosen << key(code);
    write(chosen);
}

void ChosenCodes::drop(const QString& code)
{
    QStringList kept = codes();
    kept.removeAll(key(code));
    write(kept);
}

// With a width of 4, A1 and B give ",A1  ,B   "; codes() skips the empty part before the first
// comma.
void ChosenCodes::write(const QStringList& codes)
{
    m_text.clear();
    for (const QString& code : codes)
        m_text += ',' + code.leftJustified(m_width, ' ');
}

} // namespace kevra
