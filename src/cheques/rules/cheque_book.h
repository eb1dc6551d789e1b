#pragma once

#include "schema/tables.h"
#include "store/database.h"

namespace kevra {

class Settings;

/// Received and issued cheques are twins; what tells them apart is stated here once.
struct ChequeBook {
    const Table& table;
    Field<QString> checkno;
    Field<QString> cashino;
    Field<Decimal> amount;
    Field<QDate> datadate;
    Field<QDate> cashdate;
    Field<QDate> pcashdate;
    Field<int> cashday;
    Field<int> outchk;
    Field<QString> accno;
    /// The customer or the supplier.
    Field<QString> partner;
    Column partnerKey;
    Field<QString> partnerName;
    /// What state 3 is called.
    QString thirdState;
};

const ChequeBook& receivedCheques();
const ChequeBook& issuedCheques();

enum ChequeState { Uncleared = 1, Cleared = 2, Bounced = 3 };

/// Blank for a state outside 1 to 3, such as the 0 of a writer that sets none.
QString stateCaption(const ChequeBook& book, int state);

/// Every field of the cheques with the partner's and the account's names, which are blank when not on file.
Query withNames(const ChequeBook& book);

/// The expected clearing date follows the due date and the expected days.
void expectClearing(const ChequeBook& book, Row& cheque);

// The closing date

/// The stored year counts from 1911 whatever the date format; a text that forms no date locks nothing.
QDate closingDate(const Settings& settings);

enum class Guarded { Edit, Delete, Save };
/// A cheque dated on or before the closing date, or undated, is refused.
void guardClosingDate(const Settings& settings, QDate chequeDate, Guarded what);

// The batches

/// Received cheques not yet handed to a bank: no collection account and no collection date, whatever their state.
Query unsentCheques();
/// The collection list of these rows, by due date.
Query collectionList(const std::vector<RowId>& cheques);
/// Stamps exactly these rows in one transaction; other cheques of the same number stay as they are.
void sendForCollection(Database& database, const std::vector<RowId>& cheques, const QString& account, QDate date);

/// Uncleared cheques due on or before the date; an undated one is always due.
Query dueCheques(const ChequeBook& book, QDate date);
/// Sets exactly these rows to cleared in one transaction.
void clearCheques(Database& database, const ChequeBook& book, const std::vector<RowId>& cheques);

} // namespace kevra
