#pragma once

#include "base/dates.h"
#include "shell/positions.h"

#include <QMap>
#include <QStringList>

namespace kevra {

/// The named values of the settings file, besides the twenty strings `_xsysmark…`.
namespace setting {
inline constexpr char title[] = "_xtitle";
inline constexpr char address[] = "_xaddress";
inline constexpr char tel[] = "_xtel";
inline constexpr char fax[] = "_xfax";
inline constexpr char mail[] = "_xmail";
inline constexpr char web[] = "_xip";
inline constexpr char englishTitle[] = "_xetitle";
inline constexpr char englishAddress1[] = "_xeaddress1";
inline constexpr char englishAddress2[] = "_xeaddress2";
inline constexpr char taxNumber[] = "_xidno"; ///< the company's uniform business number

inline constexpr char tempFolder[] = "_xtemppath";
inline constexpr char backupDrive[] = "_xbkdisk";
inline constexpr char backupFolder[] = "_xbkdir";
inline constexpr char searchPath[] = "_xsyspath";
inline constexpr char formRgb[] = "_xformrgb";

inline constexpr char program[] = "_xprogram"; ///< any two characters, then the program code
inline constexpr char updatedVersion[] = "_xoldverno";
inline constexpr char edition[] = "_xprgver";
inline constexpr char oneCompany[] = "_xcpymk";
inline constexpr char remoteLogSuffix[] = "_xlog_head";
inline constexpr char touchMode[] = "_xtouchmode";
/// A command that starts the on-screen keyboard; no screen sets it.
inline constexpr char onScreenKeyboard[] = "_xKeyboard";
inline constexpr char serialPorts[] =
    "_xcomports";                                 ///< devices of ports 1 to 12, ";" between; a blank one: the system's
inline constexpr char serialLine[] = "_xcomline"; ///< speed and framing of every port, "9600,8,N,1"

inline constexpr char server[] = "_xserver"; ///< libpq's "host=… dbname=…"; blank keeps the data in SQLite
inline constexpr char singleAccountHash[] = "_xpasshash";
inline constexpr char smtpServer[] = "_xsmtpserver";
inline constexpr char smtpAccount[] = "_xsmtpaccount";
inline constexpr char smtpPassword[] = "_xsmtppassword"; ///< through secret()
inline constexpr char smsHost[] = "_xsmshost";
inline constexpr char smsPassword[] = "_xsmspassword"; ///< through secret()

inline constexpr char makerWeb[] = "_xmakerweb";
inline constexpr char makerMail[] = "_xmakermail";
inline constexpr char maintained[] = "_xmaintain"; ///< "1" marks the installation for maintenance
} // namespace setting

struct Decimals {
    int quantity = 0;
    int price = 0;
    int amount = 0;
};

struct Company {
    QString title, address, tel, fax, mail, web;
    QString englishTitle, englishAddress1, englishAddress2;
};

/// The installation's choices: named values, and twenty strings in which every position has a meaning.
///
/// A set is '1' for the main string, '2' to '9', '0', or 'a' to 'j'. Positions count from 1, in bytes of code
/// page 950. Changes are seen at once and reach the file at the next save().
class Settings {
public:
    static constexpr std::string_view Sets = "1234567890abcdefghij";
    static constexpr int StringLength = 500;

    /// The shipped values, belonging to no file.
    Settings();
    /// Reads the file, or creates it with the shipped values. An unreadable one throws and is left as it is.
    explicit Settings(const QString& file);

    /// Replaces the file in one step.
    void save() const;
    /// What save() writes.
    QByteArray contents() const;

    // Shorter or empty beyond the end of the string. Half of a Chinese character reads as a blank.
    QString getmark(int position, int length = 1) const { return getnmark('1', position, length); }
    QString get2mark(int position, int length = 1) const { return getnmark('2', position, length); }
    QString getnmark(char set, int position, int length = 1) const;
    /// The text is cut, or filled with blanks, to that length.
    void setmark(char set, int position, int length, const QString& text);

    /// What the position holds, or what this run put in its place.
    QString get(const Position& position) const;
    /// What the string holds there, whatever this run overrides.
    QString stored(const Position& position) const { return getnmark(position.set, position.at, position.width); }
    bool is(const Position& position, QStringView text) const { return get(position) == text; }
    void set(const Position& position, const QString& text)
    {
        setmark(position.set, position.at, position.width, text);
    }
    /// Holds for this run only: save() writes what was stored. A failing device switches itself off so.
    void overrideForThisRun(const Position& position, const QString& text);

    /// Everything the file holds, the strings included.
    static QStringList names();
    /// "_xsysmark5" for '5'; empty when there is no such set.
    static QString stringName(char set);
    QString value(const QString& name) const { return m_values.value(name); }
    void setValue(const QString& name, const QString& value);
    /// After whole strings were set: gives the empty ones their default and the numbered ones their full length.
    void fillStrings();
    /// A password that has to be read back. The file holds it sealed under the key file beside it.
    QString secret(const QString& name) const;
    void setSecret(const QString& name, const QString& password);

    bool english() const { return is(pos::english, u"!"); }
    bool switchesInputMethod() const { return is(pos::switchesInputMethod, u"!"); }
    bool renumbersAfterDelete() const { return is(pos::renumbersAfterDelete, u"0"); }
    bool hidesBrowseButton() const { return is(pos::hidesBrowseButton, u"!"); }
    bool showsStatusBar() const { return is(pos::showsStatusBar, u"1"); }
    bool loginOn() const { return is(pos::loginCheck, u"1"); }
    bool upperCaseKeys() const { return is(pos::upperCaseKeys, u"1"); }
    bool changeLogOn() const { return is(pos::changeLogOn, u"1"); }
    bool checksVersion() const { return is(pos::checksVersion, u"0"); }
    bool usesPhraseSearchWindow() const { return is(pos::usesPhraseSearchWindow, u"0"); }
    bool showsSettingsChanges() const { return is(pos::showsSettingsChanges, u"!"); }
    bool hidesExportButton() const { return is(pos::hidesExportButton, u"!"); }
    bool hidesAdjustButton() const { return is(pos::hidesAdjustButton, u"1"); }
    bool asksToContinue() const { return !is(pos::continuesWithoutAsking, u"1"); }

    DateFormat dateFormat() const;
    /// In document numbers and accounts months; dates themselves always show the Gregorian year.
    bool taiwanYears() const { return dateMode() == "0"; }
    Decimals decimals() const;
    /// The code of the company's own currency, in which a document of no other is.
    QString localCurrency() const;
    /// red + 256 × green + 65536 × blue
    quint32 formRgb() const;
    Company company() const;

    bool usesSingleAccount() const { return is(pos::singleAccountSwitch, u"0"); }
    QString singleAccountId() const { return get(pos::singleAccount).left(SingleAccountIdLength).trimmed(); }

    enum class CallerId { Off, Messages, Display, Dial };
    CallerId callerId() const;
    bool extensionFollowsUser() const { return is(pos::extensionSource, u"1"); }
    /// Blank while caller identification is off.
    QString stationExtension() const;

private:
    static constexpr int SingleAccountIdLength = 10;

    QString dateMode() const { return get(pos::dateForm); }
    QString keyFile() const;
    void read();

    QString m_file;
    QMap<QString, QString> m_values;
    QMap<const Position*, QString> m_overrides;
};

} // namespace kevra
