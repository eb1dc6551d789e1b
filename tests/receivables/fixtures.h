/*
 * Gives the receivables tests an opened database and contracts to post against. A contract is
 * saved first, and the row it returns is handed to addInstalment, which takes its keys from it.
 * These rows are written directly, without the posting rules.
 */
#pragma once

#include "schema/tables.h"
#include "shell/context.h"
#include "support/engines.h"
#include "support/listed.h"

namespace kevra {

/// A workstation without windows.
class ReceivablesTest : public EngineTest {
protected:
    Context context{scratch.folder()};
    // Must stay below the context, since members are initialised in the order of their declaration
    // and opening the data needs the context.
    Database& database = openData(context);
};

/// A contract of one line, stored as the contract screen would store it. `fields` go into the header.
inline Row addContract(Database& database, const QString& number, const QString& customer, const Decimal& total,
                       const Row& fields = {})
{
    // imaxno2 is 2 because addInstalment may use keys 1 and 2; a plan divided later numbers its
    // lines from 3.
    Row contract(rent::table, {{rent::tradeno, number},
                               {rent::ctmno, customer},
                               {rent::datadate, QDate(2024, 3, 1)},
                               {rent::amount, total},
                               {rent::tamount, total},
                               {rent::imaxno, 1},
                               {rent::imaxno2, 2}});
    // Must come before the line is built, which copies its price and keys from the finished
    // header.
    contract.copy(fields, fields.columns());
    database.save(Row(rentitem::table, {{rentitem::goodno, "A"},
                                        {rentitem::line_no, 1},
                                        {rentitem::pkno, 1},
                                        {rentitem::rentqty, 1},
                                        {rentitem::saleprice, contract[rent::amount]}})
                      .copy(contract, {rent::tradeno, rent::ctmno, rent::salesno, rent::brdate, rent::erdate}));
    return database.save(contract);
}

/// Instalment 1 or 2 of such a contract.
inline Row addInstalment(Database& database, const Row& contract, int key, const Decimal& amount, QDate due = {})
{
    // Without a due date the instalment is stored with a null one.
    return database.save(Row(rentitemd::table, {{rentitemd::line_no, key},
                                                {rentitemd::pkno, key},
                                                {rentitemd::paynum, QString::number(key)},
                                                {rentitemd::pamount, amount},
                                                {rentitemd::ppaydate, due}})
                             .copy(contract, {rent::tradeno, rent::ctmno, rent::datadate}));
}

} // namespace kevra
