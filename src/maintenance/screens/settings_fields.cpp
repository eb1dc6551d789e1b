#include "maintenance/screens/settings_fields.h"

namespace kevra {

std::string_view SettingsFields::nameOf(MarkPlace place)
{
    return m_names.emplace_back(QString("mark%1_%2").arg(place.set).arg(place.position).toStdString());
}

Entry SettingsFields::flag(Entry entry, MarkPlace place, int most, int offset)
{
    m_writers.push_back([place, offset, field = entry.column](Settings& settings, const Row& record) {
        settings.setmark(place.set, place.position, 1, (record.value(field).number() - offset).toString());
    });
    const int stored = m_settings.getnmark(place.set, place.position).toInt();
    return entry.initially((stored <= most ? stored : 0) + offset);
}

Entry SettingsFields::options(const QString& caption, MarkPlace place, const QStringList& choices)
{
    return flag(opkey(caption, intField(nameOf(place)), choices), place, int(choices.size()) - 1, 1);
}

Entry SettingsFields::tick(const QString& caption, MarkPlace place)
{
    return flag(chkbox(caption, intField(nameOf(place))), place, 1, 0);
}

Entry SettingsFields::digit(const QString& caption, MarkPlace place, int most)
{
    const int stored = m_settings.getnmark(place.set, place.position).toInt();
    return flag(spin(caption, intField(nameOf(place)), 0, most), place, most, 0).initially(std::min(stored, most));
}

Entry SettingsFields::text(const QString& caption, MarkPlace place, int width)
{
    const auto field = textField(nameOf(place), width);
    m_writers.push_back([place, field](Settings& settings, const Row& record) {
        settings.setmark(place.set, place.position, field.width, record[field].trimmed());
    });
    return getkey(caption, field).initially(m_settings.getnmark(place.set, place.position, width));
}

Entry SettingsFields::named(const QString& caption, const char* name)
{
    const auto field = textField(name);
    m_writers.push_back(
        [field](Settings& settings, const Row& record) { settings.setValue(field.label(), record[field].trimmed()); });
    return getkey(caption, field).initially(m_settings.value(name));
}

Settings SettingsFields::applied(const Row& record) const
{
    Settings settings = m_settings;
    for (const Writer& write : m_writers)
        write(settings, record);
    return settings;
}

} // namespace kevra
