#pragma once

#include "schema/tables.h"
#include "store/lines.h"

namespace kevra {

// A class belongs to the one whose code its own row holds. Codes may repeat on every level, and nothing ties an
// item's codes to classes that exist.

/// Those whose upper class begins with the code, so that a blank code gives all.
Query middleClassesOf(const QString& topClass);
Query subClassesOf(const QString& middleClass);

/// The items that have exactly the `kindno`, `mkindno` and `skindno` of the criteria; a blank one means all.
Expr inClasses(const Row& criteria);

/// Inside the transaction that saves the top classes: gives the new ones a serial that no workstation has stored.
void giveTopClassSerials(Database& database, Lines& classes);

/// The tables of a document that lists the classes under one upper class.
struct ClassDocument {
    Field<QString> number;
    Field<QString> upperClass;
    Field<QDate> date;
    Field<int> lastSerial;
    // Of the lines.
    Field<QString> code;
    Field<QString> name;
    // Where the upper classes are kept.
    Field<QString> upperCode;
    Field<QString> upperName;

    LineKeys lineKeys() const { return {mkindi::pkno, lastSerial}; }
    /// Every header with the name of its upper class, once for each class row that has the code.
    Query withUpperNames() const;
    /// Of those, the ones in a period. Only the first ten characters of a class code count.
    Query matching(const QString& upperClassCode, QDate first, QDate last) const;

    /// Inside the save's transaction. Drops the blank lines, stamps and numbers the rest, and answers the stored
    /// header. It fails when another workstation has changed the same field of the header meanwhile.
    Row store(Database& database, Row header, Lines lines) const;
};

inline constexpr ClassDocument middleClassDocument{mkind::mtno,     mkind::kindno,     mkind::datadate, mkind::imaxno,
                                                   mkindi::mkindno, mkindi::mkindname, kind::kindno,    kind::kindname};
inline constexpr ClassDocument subClassDocument{skind::sktno,    skind::mkindno,    skind::datadate, skind::imaxno,
                                                skindi::skindno, skindi::skindname, mkindi::mkindno, mkindi::mkindname};

} // namespace kevra
