#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace kevra {

/// A row of `fstatus` or `tfstatus`, as the host reads and writes it.
struct HostRow {
    QString callid;
    QString telidno;
    QString wstatus;
    QString datadate; ///< yyyyMMdd
    QString ttime;
    QDateTime stamp; ///< DateM; invalid is blank
    bool isDeleted = false;
};

/// The telephony host for tests: it keeps the two tables in a folder, with the field types and widths it chose.
class TelephonyHost {
public:
    /// Creates both tables, `tfstatus` only when asked, under those file names.
    explicit TelephonyHost(QString folder, bool withCopies = true, const QString& callsName = "fstatus.dbf",
                           const QString& copiesName = "tfstatus.dbf");

    /// A waiting call, stamped so.
    void ring(const QString& number, const QString& extension, const QDateTime& stamp);
    void append(const QString& table, const HostRow& row);
    /// Every row of that file, deleted ones marked.
    std::vector<HostRow> rows(const QString& table) const;
    /// The call is over: its row gets another status.
    void hangUp(const QString& number);

    QString calls() const { return m_calls; }
    QString copies() const { return m_copies; }

private:
    QString m_calls;
    QString m_copies;
};

} // namespace kevra
