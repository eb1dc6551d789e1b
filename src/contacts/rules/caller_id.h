#pragma once

#include "store/row.h"

#include <QDateTime>

#include <chrono>

namespace kevra {

class Context;
class Database;

/// Who a caller is, as the call panel and the pop-ups show it.
struct Caller {
    static constexpr char Unknown[] = "未知來電";

    /// "客戶", "廠商" or Unknown.
    QString kind = Unknown;
    QString code;
    QString name;
    QString address;
    QString contact;

    bool isKnown() const { return kind != Unknown; }
};

/// The four telephone fields of every customer and supplier, hyphens removed, indexed at every place a number can
/// begin: a caller is found by a search, never by reading every partner. Built off the window's thread, on a
/// connection of its own, and consulted as it stood then.
class CallerIndex {
public:
    CallerIndex() = default;
    static CallerIndex read(Database& db);

    /// The codes of the customers (or suppliers) whose numbers contain it, smallest first.
    std::vector<QString> candidates(QStringView number, bool suppliers) const;
    bool isEmpty() const { return m_texts.empty(); }

private:
    struct Entry {
        quint32 text;
        quint16 start;
    };
    struct Text {
        QString digits;
        QString code;
        bool isSupplier;
    };

    QStringView suffix(const Entry& entry) const;

    std::vector<Text> m_texts;
    std::vector<Entry> m_entries;
};

/// The customer with the smallest code whose `tel1`, `tel2`, `tellist` or `mobtel`, without hyphens, contains the
/// number; else such a supplier; else an unknown caller. The index names the candidates, and each is read anew by
/// its code, so that one changed since the index was built is not taken for the caller.
Caller matchCaller(Database& db, const CallerIndex& index, const QString& number);

/// What the unmatched-caller and dial windows search partners by; a blank text is no criterion.
struct PartnerCriteria {
    QString code;
    QString name;
    QString tel;
    QString address;
};

/// The customers (or suppliers) that meet every criterion given, by code: the code equal to the first ten characters
/// of its criterion, the name and address containing theirs, and `tel1`, `tel2` or `tellist` containing the
/// telephone, all as stored. None without any criterion.
Rows findPartners(Database& db, bool suppliers, const PartnerCriteria& criteria);

/// The number a caller-identification box reports, without the one mark it may put after the digits.
QString boxNumber(const QString& reported);

/// Whether a call to that extension is this station's: they agree over the shorter of the two.
bool ringsAt(const QString& callExtension, const QString& stationExtension);

/// The number of a dial request: hyphens and outer blanks removed.
QString dialledNumber(const QString& typed);
/// Sends a dial request from the station's extension, unless the number is blank. Throws Refusal when the
/// telephony host's tables are missing, or when their folder, a share that can stop answering, gives no answer in
/// time; the window never waits for good.
void requestDial(Context& context, const QString& number, std::chrono::milliseconds patience = std::chrono::seconds(8));

/// Logs a call at once as a missed call, for the pop-up of its line. Answers the message number, or empty when the
/// numbering gives none.
QString logMissedCall(Context& context, const Caller& caller, const QString& number);

} // namespace kevra
