/*
 * Builds queries that put names beside the codes of a table, relying on code fields that are named
 * alike across tables.
 */
#include "receivables/rules/named_rows.h"

#include "schema/tables.h"

namespace kevra {

namespace {

Expr nameIn(const Table& table, const Column& name, const Column& code)
{
    // `code` is the key of the table with the names; its namesake in `table` supplies the value to
    // look up.
    return lookup(name, code, fieldOf(table, code));
}

} // namespace

const Column& fieldOf(const Table& table, const Column& like)
{
    return table.namesake(like);
}

Query withCustomerName(const Table& table)
{
    return from(table).selectAll(table).select({nameIn(table, ctm::ctmname, ctm::ctmno)});
}

Query withNames(const Table& documents)
{
    return withCustomerName(documents).select(
        {nameIn(documents, sales::salesname, sales::salesno), nameIn(documents, dept::deptname, dept::deptno)});
}

} // namespace kevra
