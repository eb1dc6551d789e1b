/*
 * Gives the maintenance tests a program folder with its own scratch database, and ways to fill it
 * and read it back. The function everything turns the stored rows into lines such as
 * "addr|100001||臺北市|104|0|", which tests filter by table and compare.
 */
#pragma once

#include "schema/creation.h"
#include "schema/tables.h"
#include "shell/context.h"
#include "support/engines.h"
#include "support/files.h"

namespace kevra {

inline void ignoreProgress(int, int) {}

/// Every value of every table, in stored order.
inline QStringList everything(Database& database)
{
    QStringList lines;
    for (const Table* table : allTables()) {
        database.each(from(*table), [&](Row&& row) {
            QString line = table->label();
            for (const Column* column : table->columns)
                line += u'|' + row.value(*column).text();
            lines << line;
        });
    }
    return lines;
}

/// A program folder with its data open.
struct Installation {
    // The settings must name the scratch database before openData opens it. The member scratch is
    // declared before context, because the context is built on its folder.
    explicit Installation(Engine engine) : scratch(engine), context(scratch.folder())
    {
        scratch.configure(context.settings);
        context.settings.save();
        context.openData();
    }

    Database& db() { return context.db(); }
    QString data() const { return context.home.path("data"); }
    QString folder(const QString& name) const { return context.home.createFolder(name); }

    /// Each table gets an awkward row and then a blank one, which sorts before it.
    void fillEveryTable()
    {
        db().transaction([&] {
            for (const Table* table : allTables()) {
                Row row(*table);
                for (const Column* column : table->columns)
                    row.setValue(*column, awkwardValue(*column));
                db().insert({row, Row(*table)});
            }
        });
    }

    ScratchDatabase scratch;
    Context context;

private:
    static Value awkwardValue(const Column& column)
    {
        // Besides the quote, the line break and the percent sign there is 許, whose second byte in
        // cp950 is a backslash.
        if (column.isText())
            return "007 許'堃\\\n%";
        if (column.type == Type::Date)
            return QDate(2024, 2, 29);
        // Written out, -1234567.8915 takes exactly 13 characters, so narrower columns get 1.
        return column.width >= 13 ? -1234567.8915_d : 1;
    }
};

} // namespace kevra
