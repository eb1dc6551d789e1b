/*
 * Keeps the installation's choices as text under fixed names and stores them as one JSON object.
 * Construction starts from the shipped values, lays the file over them and lets fillStrings()
 * complete the long strings. getnmark() and setmark() cut and splice those strings by byte width,
 * so that every position stays in place. The methods at the end turn the text into typed values;
 * those that read a position go through get(), where an override for this run comes before the
 * stored text.
 */
#include "shell/settings.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/secrets.h"
#include "platform/whole_file.h"
#include "shell/shipped_settings.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace kevra {

namespace {

constexpr int ZeroFilledLength = 400;
constexpr int MostDecimals = 4;
constexpr quint32 DefaultFormRgb = 14215660;

/// What follows the first `width` bytes.
QString after(const QString& text, int width)
{
    const QString head = cutToWidth(text, width);
    const QString rest = text.mid(head.size());
    if (textWidth(head) == width || rest.isEmpty())
        return rest;
    // The cut fell inside a two-byte character, whose second half becomes a blank so that later
    // positions do not shift. With "中A" and a width of 1 the result is " A", two bytes as
    // expected.
    return u' ' + rest.mid(cutToWidth(rest, 2).size());
}

// A blank lettered string becomes 500 zeros, and one with content is kept at its own length. A
// blank '1' stays blank, while a blank '2' to '9' or '0' becomes 400 zeros and 100 blanks.
QString filled(char set, const QString& stored)
{
    if (set >= 'a')
        return isBlank(stored) ? QString(Settings::StringLength, u'0') : stored;
    return padToWidth(set != '1' && isBlank(stored) ? QString(ZeroFilledLength, u'0') : stored, Settings::StringLength);
}

} // namespace

Settings::Settings()
{
    // Every string has its full length before the shipped values are applied.
    for (const char set : Sets)
        m_values[stringName(set)] = QString(StringLength, u'0');
    applyShippedSettings(*this);
}

Settings::Settings(const QString& file) : Settings()
{
    m_file = file;
    const QFileInfo info(file);
    // exists() is false for a link whose target is missing. Asking for the link as well makes
    // read() throw, where save() would write shipped values as if this were a new installation.
    if (info.exists() || info.isSymLink())
        read();
    else
        save();
}

// Throws with the values half replaced, which does no harm while only the constructor calls it, as
// no object then comes into being.
void Settings::read()
{
    const auto unreadable = [this](const QString& problem, const QString& said = {}) {
        return Error(QString("無法讀取設定檔 %1\n%2").arg(QDir::toNativeSeparators(m_file), problem), said);
    };
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(fileProblem(file, FileUse::Read), file.errorString());
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &problem);
    if (!document.isObject())
        throw unreadable(QString("內容已損壞(第 %1 個位元組)").arg(problem.offset + 1));

    // What a file lacks keeps its shipped value, except what only the file itself can tell.
    for (const char* name : {setting::program, setting::updatedVersion, setting::title})
        m_values.remove(name);
    // A string the file lacks thus gets the default of fillStrings(), not the shipped one.
    for (const char set : Sets)
        m_values.remove(stringName(set));

    // Every value we write is text: anything else is damage, and taking the shipped value instead would, for the
    // server, quietly start on a local file. Names of another version are left alone.
    const QJsonObject stored = document.object();
    const QStringList known = names();
    bool foreignName = false;
    for (auto named = stored.begin(); named != stored.end(); ++named) {
        if (!known.contains(named.key())) {
            foreignName = true;
            continue;
        }
        if (!named.value().isString())
            throw unreadable(QString("內容已損壞(項目 %1 不是文字)").arg(named.key()));
        m_values[named.key()] = named.value().toString();
    }
    // Every file we write names the server, blank or not. Lacking it beside a name of no version of ours, the name is
    // most likely the server's own, damaged, and taking the default would start on a local file.
    if (foreignName && !stored.contains(QLatin1String(setting::server)))
        throw unreadable(QString("內容已損壞(缺少項目 %1)").arg(setting::server));
    fillStrings();
}

void Settings::fillStrings()
{
    for (const char set : Sets) {
        // A string that is missing from the map is created empty here and then filled.
        QString& string = m_values[stringName(set)];
        string = filled(set, string);
    }
}

void Settings::save() const
{
    // It holds the single account's password hash.
    writeWholeFile(m_file, contents(), FileAccess::OwnerOnly);
}

// Writes all known names, missing ones as empty text, so read() accepts the result. Unknown names
// found in the file are not kept and vanish at the next save. Overrides are left out.
QByteArray Settings::contents() const
{
    QJsonObject stored;
    for (const QString& name : names())
        stored[name] = value(name);
    return QJsonDocument(stored).toJson();
}

QString Settings::getnmark(char set, int position, int length) const
{
    if (position < 1 || length < 1)
        return {};
    // Positions count from 1, so position 1 skips nothing. At position 499 of a full string a
    // length of 5 returns just the last two bytes. An unknown set reads as empty.
    const QString rest = after(value(stringName(set)), position - 1);
    return textWidth(rest) <= length ? rest : padToWidth(rest, length);
}

void Settings::setmark(char set, int position, int length, const QString& text)
{
    const QString name = stringName(set);
    // The last byte must lie within the string: position 497 with length 4 ends at 500 and passes,
    // position 498 does not.
    if (name.isEmpty() || position < 1 || length < 0 || position - 1 + length > StringLength)
        throw Error(QString("參數位置 %1/%2 不存在").arg(set).arg(position));
    QString& string = m_values[name];
    // The front is padded, so a shorter string grows up to the position. Characters split at
    // either edge leave a blank, and the text behind keeps its place.
    string = padToWidth(string, position - 1) + padToWidth(text, length) + after(string, position - 1 + length);
}

QString Settings::get(const Position& position) const
{
    // Overrides are found by the address of the Position, so a copy with the same numbers does not
    // match. While one exists, a later set() changes only the stored text and get() does not show
    // it.
    const auto overridden = m_overrides.constFind(&position);
    if (overridden != m_overrides.cend())
        return *overridden;
    return stored(position);
}

void Settings::overrideForThisRun(const Position& position, const QString& text)
{
    m_overrides.insert(&position, padToWidth(text, position.width));
}

// The one list behind read(), contents() and setValue(). A name that is not here is skipped on
// reading, not written, and refused by setValue().
QStringList Settings::names()
{
    using namespace setting;
    QStringList all;
    for (const char set : Sets)
        all << stringName(set);
    all << title << address << tel << fax << mail << web << englishTitle << englishAddress1 << englishAddress2
        << taxNumber;
    all << tempFolder << backupDrive << backupFolder << searchPath << setting::formRgb;
    all << program << updatedVersion << edition << oneCompany << remoteLogSuffix << touchMode << serialPorts
        << serialLine;
    all << server << singleAccountHash << smtpServer << smtpAccount << smtpPassword << smsHost << smsPassword;
    all << makerWeb << makerMail << maintained;
    return all;
}

QString Settings::stringName(char set)
{
    // Letters work in either case: 'A' and 'a' both give "_xsysmarka".
    const QChar lower = QChar::fromLatin1(set).toLower();
    if (Sets.find(lower.toLatin1()) == Sets.npos)
        return {};
    return lower == u'1' ? QString("_xsysmark") : QString("_xsysmark") + lower;
}

void Settings::setValue(const QString& name, const QString& value)
{
    if (!names().contains(name))
        throw Error("沒有這個參數名稱:" + name);
    m_values[name] = value;
}

QString Settings::keyFile() const
{
    return m_file.isEmpty() ? QString() : QFileInfo(m_file).dir().filePath("sysinit.key");
}

QString Settings::secret(const QString& name) const
{
    return SecretBox(keyFile()).open(value(name));
}

void Settings::setSecret(const QString& name, const QString& password)
{
    setValue(name, SecretBox(keyFile()).seal(password));
}

DateFormat Settings::dateFormat() const
{
    // Blank text converts to 0 and gives the dotted form, as "0" does, but only "0" also turns on
    // taiwanYears().
    switch (dateMode().toInt()) {
    case 1:
        return DateFormat::MonthDayYear;
    case 2:
        return DateFormat::YearMonthDay;
    case 3:
        return DateFormat::DayMonthYear;
    default:
        return DateFormat::Dotted;
    }
}

Decimals Settings::decimals() const
{
    // A stored "9" counts as 4, and a blank as 0.
    const auto at = [this](const Position& position) { return std::min(get(position).toInt(), MostDecimals); };
    return {.quantity = at(pos::quantityDecimals), .price = at(pos::priceDecimals), .amount = at(pos::amountDecimals)};
}

QString Settings::localCurrency() const
{
    const QString code = get(pos::localCurrency).trimmed();
    return code.isEmpty() ? "NTD" : code;
}

quint32 Settings::formRgb() const
{
    // 0 counts as not set, as does text that is no number, so plain black cannot be chosen.
    const quint32 stored = value(setting::formRgb).toUInt();
    return stored ? stored : DefaultFormRgb;
}

Company Settings::company() const
{
    using namespace setting;
    const auto text = [this](const char* name) { return withoutTrailingBlanks(value(name)); };
    // The order must follow the fields of Company. All are strings, so the compiler would not
    // notice two that were swapped.
    return {text(title),          text(address), text(tel),          text(fax),
            text(mail),           text(web),     text(englishTitle), text(englishAddress1),
            text(englishAddress2)};
}

Settings::CallerId Settings::callerId() const
{
    const int mode = get(pos::callerIdMode).toInt();
    // Numbers above Dial, which is 3, switch caller identification off.
    return mode <= int(CallerId::Dial) ? CallerId(mode) : CallerId::Off;
}

QString Settings::stationExtension() const
{
    return callerId() == CallerId::Off ? QString() : get(pos::stationExtension).trimmed();
}

} // namespace kevra
