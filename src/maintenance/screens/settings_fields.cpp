#include "maintenance/screens/settings_fields.h"

namespace kevra {

namespace {

constexpr int Ports = 12;

QStringList choicesOf(const Position& position)
{
    return QString::fromUtf8(position.choices.data(), qsizetype(position.choices.size())).split(u'|');
}

} // namespace

QString captionOf(const Position& position)
{
    return QString::fromUtf8(position.caption.data(), qsizetype(position.caption.size()));
}

std::string_view SettingsFields::nameOf(const Position& position)
{
    return m_names.emplace_back(QString("mark%1_%2").arg(position.set).arg(position.at).toStdString());
}

Entry SettingsFields::flag(Entry entry, const Position& position, int most, int offset, int least)
{
    m_writers.push_back([position, offset, least, field = entry.column](Settings& settings, const Row& record) {
        settings.set(position, QString::number(std::max(int(record.value(field).number().toInt()) - offset, least)));
    });
    const int stored = m_settings.get(position).toInt();
    return entry.initially((stored <= most ? stored : 0) + offset);
}

Entry SettingsFields::options(const Position& position)
{
    const QStringList choices = choicesOf(position);
    return flag(opkey(captionOf(position), intField(nameOf(position)), choices), position, int(choices.size()) - 1, 1);
}

Entry SettingsFields::tick(const Position& position)
{
    return flag(chkbox(captionOf(position), intField(nameOf(position))), position, 1, 0);
}

Entry SettingsFields::digit(const Position& position, int most, int least)
{
    const int stored = m_settings.get(position).toInt();
    return flag(spin(captionOf(position), intField(nameOf(position)), 0, most), position, most, 0, least)
        .initially(std::min(stored, most));
}

Entry SettingsFields::text(const Position& position)
{
    const auto field = textField(nameOf(position), position.width);
    m_writers.push_back(
        [position, field](Settings& settings, const Row& record) { settings.set(position, record[field].trimmed()); });
    return getkey(captionOf(position), field).initially(m_settings.get(position));
}

Entry SettingsFields::count(const Position& position)
{
    const auto field = intField(nameOf(position), position.width);
    m_writers.push_back([position, field](Settings& settings, const Row& record) {
        settings.set(position, record[field] == 0 ? QString() : QString::number(record[field]));
    });
    return getkey(captionOf(position), field).initially(m_settings.get(position).trimmed().toInt());
}

Entry SettingsFields::port(const Position& position)
{
    const auto field = intField(nameOf(position));
    m_writers.push_back([position, field](Settings& settings, const Row& record) {
        settings.set(position, QString::number(record[field]).rightJustified(position.width));
    });
    QStringList ports;
    for (int port = 1; port <= Ports; ++port)
        ports << QString::number(port);
    const int stored = m_settings.get(position).trimmed().toInt();
    return combo(captionOf(position), field, ports).listOnly().initially(stored >= 1 && stored <= Ports ? stored : 0);
}

Entry SettingsFields::named(const QString& caption, const char* name)
{
    const auto field = textField(name);
    m_writers.push_back(
        [field](Settings& settings, const Row& record) { settings.setValue(field.label(), record[field].trimmed()); });
    return getkey(caption, field).initially(m_settings.value(name));
}

Entry SettingsFields::secret(const QString& caption, const char* name, int width)
{
    const auto field = textField(name, width);
    m_writers.push_back(
        [field](Settings& settings, const Row& record) { settings.setSecret(field.label(), record[field].trimmed()); });
    return getkey(caption, field).password().keepCase().initially(m_settings.secret(name));
}

Settings SettingsFields::applied(const Row& record) const
{
    Settings settings = m_settings;
    for (const Writer& write : m_writers)
        write(settings, record);
    return settings;
}

Entry uncaptioned(Entry entry)
{
    entry.caption.clear();
    return entry;
}

} // namespace kevra
