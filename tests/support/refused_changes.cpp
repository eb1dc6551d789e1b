/*
 * Installs a trigger that raises an error before a matching row is written or deleted, so the
 * failure comes from the engine itself in mid-command. The trigger is named after its table, so a
 * table holds one refusal at a time: allowChanges() must come before the next.
 */
#include "support/refused_changes.h"

#include "store/database.h"

namespace kevra {

namespace {

void refuse(Database& database, const QString& table, const QString& condition, const QString& event)
{
    // A deleted row has no NEW. With "ROW.quantity > 5", a delete tests "OLD.quantity > 5", an
    // insert or update "NEW.quantity > 5".
    const QString row = event == "DELETE" ? "OLD" : "NEW";
    if (database.engine() == Engine::Sqlite) {
        database.execute(QString("CREATE TRIGGER refused_%1 BEFORE %2 ON %1 WHEN %3 BEGIN SELECT RAISE(ABORT, "
                                 "'refused'); END")
                             .arg(table, event, QString(condition).replace("ROW.", row + ".")));
        return;
    }
    // One function serves the triggers of several tables, hence OR REPLACE; allowChanges() leaves
    // it in place.
    database.execute("CREATE OR REPLACE FUNCTION refused() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                     "END $$ LANGUAGE plpgsql");
    database.execute(QString("CREATE TRIGGER refused_%1 BEFORE %2 ON %1 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION "
                             "refused()")
                         .arg(table, event, QString(condition).replace("ROW.", row + ".")));
}

} // namespace

void refuseChanges(Database& database, const QString& table, const QString& condition, bool deletes)
{
    refuse(database, table, condition, deletes ? "DELETE" : "UPDATE");
}

void refuseInserts(Database& database, const QString& table, const QString& condition)
{
    refuse(database, table, condition, "INSERT");
}

void allowChanges(Database& database, const QString& table)
{
    database.execute(database.engine() == Engine::Sqlite ? QString("DROP TRIGGER refused_%1").arg(table)
                                                         : QString("DROP TRIGGER refused_%1 ON %1").arg(table));
}

} // namespace kevra
