#pragma once

#include "store/database.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <unordered_map>

namespace kevra {

/// Qt's driver with nothing on top, set as the program sets its own connection: what the statements of a piece of
/// work cost without the program around them.
class BareConnection {
public:
    explicit BareConnection(const Location& location);
    ~BareConnection();
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    /// One statement as the program sent it, prepared once for each text and every value fetched. A count of a
    /// table cannot be prepared, so it runs as it stands. Throws on a failure.
    void run(const QString& sql, const QVariantList& parameters);

    void begin();
    void commit();
    void rollback();

private:
    bool m_isSqlite;
    QString m_name;
    QSqlDatabase m_database;
    std::unordered_map<QString, QSqlQuery> m_prepared;
};

} // namespace kevra
