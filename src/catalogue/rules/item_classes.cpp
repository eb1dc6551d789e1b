/*
 * Builds the queries by which classes are found level by level, numbers new top classes, and
 * stores the documents that list classes under an upper one. `ClassDocument` holds the fields that
 * differ between middle and sub classes, so one set of methods serves both. The two methods that
 * write rely on the caller's transaction.
 */
#include "catalogue/rules/item_classes.h"

#include "base/text.h"

namespace kevra {

namespace {

constexpr int ComparedCodeWidth = 10;

} // namespace

Query middleClassesOf(const QString& topClass)
{
    return from(mkindi::table).where(beginsWith(mkindi::kindno, topClass));
}

Query subClassesOf(const QString& middleClass)
{
    return from(skindi::table).where(beginsWith(skindi::mkindno, middleClass));
}

// Blank levels add no condition, so criteria without a class restrict nothing.
Expr inClasses(const Row& criteria)
{
    Expr condition;
    for (const auto& level : {goods::kindno, goods::mkindno, goods::skindno})
        condition = condition && equalsUnlessBlank(level, criteria[level]);
    return condition;
}

void giveTopClassSerials(Database& database, Lines& classes)
{
    // The lock comes before the highest serial is read; otherwise two workstations could read the
    // same one and both hand out the next.
    database.lock(kind::table);
    // The serials of the classes removed are free again. They are not removed here, where the save's own check that
    // nobody renumbered them would find them gone.
    std::vector<Value> removed;
    for (const Row& row : classes.removed())
        removed.push_back(row.id());
    // With stored serials 5 and 7, removing the class that has 7 leaves 5 as the highest, and the
    // first new class gets 6. Rows that already have a serial keep it.
    const Query others = from(kind::table).where(!isOneOf(rowId(kind::table), removed));
    int last = database.value(others.select({maximum(kind::pkno)})).as<int>();
    for (Row& row : classes) {
        if (row[kind::pkno] == 0)
            row.set(kind::pkno, ++last);
    }
}

// The left join keeps a header whose upper class no longer exists; its name is then missing.
Query ClassDocument::withUpperNames() const
{
    return from(*number.table)
        .leftJoin(*upperCode.table, upperCode == upperClass)
        .selectAll(*number.table)
        .select({upperName});
}

Query ClassDocument::matching(const QString& upperClassCode, QDate first, QDate last) const
{
    const QString compared = cutToWidth(upperClassCode, ComparedCodeWidth);
    // A code narrower than ten has to match exactly, so "A1" does not find "A10". From ten on, its
    // first ten are compared with the beginning of the stored code, which may be longer.
    const Expr ofClass = textWidth(upperClassCode) < ComparedCodeWidth ? equalsUnlessBlank(upperClass, compared)
                                                                       : beginsWith(upperClass, compared);
    return withUpperNames().where(between(date, first, last) && ofClass).orderBy({number});
}

Row ClassDocument::store(Database& database, Row header, Lines lines) const
{
    // The lines of both levels name these fields alike.
    lines.removeIf([this](const Row& line) { return isBlank(line[code]); });
    // The blank lines are gone by now, so they use up no line number or key. Stamps and keys must
    // be in place before the lines are saved.
    lines.stamp(number, header[number]);
    lines.stamp(upperClass, header[upperClass]);
    lines.renumber(mkindi::line_no);
    lineKeys().handOut(header, lines);

    // The header is saved first, so that a conflict on it stops the save before a line is written.
    const Row stored = database.save(header, OnConflict::FailOnSameFields);
    lines.save(database);
    return stored;
}

} // namespace kevra
