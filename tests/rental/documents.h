/*
 * Lets tests store, read back and delete rental contracts, issues and returns through the same
 * posting rules that saveDocument and deleteDocument apply, with no screen involved. An Entered
 * carries a document between the steps: a test reads one, edits its rows and hands it to save,
 * which picks the kind of document from the table of the header. The add methods build such an
 * entry from a few values and save it at once. addMasterData supplies the items, customers and
 * stores that those documents name, and has to run before them.
 */
#pragma once

#include "rental/rules/contract_posting.h"
#include "rental/rules/issue_posting.h"
#include "rental/rules/return_posting.h"
#include "schema/views.h"
#include "support/books.h"
#include "support/engines.h"
#include "support/listed.h"

namespace kevra {

using Fields = std::initializer_list<std::pair<Column, Value>>;

/// A document as a screen holds it.
struct Entered {
    Row header;
    Lines lines;
    // Filled for contracts only; save passes on just the header and lines of an issue or a return.
    Lines instalments{rentitemd::table};
};

/// Whether the books may also hold each contract's tax to what a save computes.
inline ContractTax contractTax(const Settings& settings)
{
    // Only the value "0" means computed; with any other setting, a blank one included, the tax is
    // taken as typed.
    return settings.get(pos::taxIsTyped) == "0" ? ContractTax::Computed : ContractTax::AsTyped;
}

/// Items A and B, customers C1 and C12, stores S1 and S2.
inline void addMasterData(Database& database)
{
    // The barcode of A is the number of the other item, so a lookup that confuses the two fields
    // finds the wrong row. A's reqty of 20 is what the availability figures start from. No stock
    // is entered, so issuing 5 leaves a store at -5.
    database.insert({Row(goods::table, {{goods::goodno, "A"},
                                        {goods::goodname, "電動鑽孔機"},
                                        {goods::unit, "台"},
                                        {goods::unitp, "天"},
                                        {goods::listprice, 120},
                                        {goods::listprice3, 100},
                                        {goods::reqty, 20},
                                        {goods::gbarcode, "B"}}),
                     Row(goods::table, {{goods::goodno, "B"},
                                        {goods::goodname, "鋁合金鷹架"},
                                        {goods::listprice, 50},
                                        {goods::gbarcode, "4710001"}})});
    // C1 is the beginning of C12, which exposes a query that matches customer codes by prefix
    // where it should take the whole code.
    database.insert(
        {Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大同營造"}, {ctm::addresss, "台北市中山北路1號"}}),
         Row(ctm::table, {{ctm::ctmno, "C12"}, {ctm::ctmname, "永豐工程"}, {ctm::outside, 3}})});
    database.insert({Row(stock::table, {{stock::stno, "S1"}, {stock::stname, "總倉"}}),
                     Row(stock::table, {{stock::stno, "S2"}, {stock::stname, "南倉"}})});
}

/// Writes and reads documents without a screen.
class Documents {
public:
    // Keeps a reference, so the context must outlive this object.
    explicit Documents(Context& context) : m_context(context) {}

    /// Its lines are item and quantity, which is both priced and to be issued.
    Row addContract(const QString& number, const std::vector<std::pair<QString, int>>& items, Fields fields = {})
    {
        Entered entry{Row(rent::table, {{rent::tradeno, number},
                                        {rent::ctmno, "C1"},
                                        {rent::stno, "S1"},
                                        {rent::datadate, m_context.today()}}),
                      Lines(rentitem::table)};
        // Applied after the defaults, so a test can replace the customer, store or date as well as
        // add fields.
        for (const auto& [field, value] : fields)
            entry.header.setValue(field, value);
        for (const auto& [item, quantity] : items) {
            // A price of 100 keeps totals easy to follow: three lines of quantity 1 come to 300
            // before tax.
            entry.lines.rows.push_back(Row(rentitem::table, {{rentitem::goodno, item},
                                                             {rentitem::rentqty, quantity},
                                                             {rentitem::tradeqty, quantity},
                                                             {rentitem::saleprice, 100}}));
        }
        return save(entry);
    }
    Row addIssue(const QString& number, std::initializer_list<Fields> lines)
    {
        // The header always names C1. A test that needs an issue for another customer has to
        // change the stored rows afterwards.
        return save(entryOf(rtoutp::tradeno, number, rtopitem::table, lines));
    }
    Row addReturn(const QString& number, std::initializer_list<Fields> lines)
    {
        return save(entryOf(rtoutpb::tradeno, number, rtobitem::table, lines));
    }

    Entered contract(const QString& number)
    {
        // The number must exist, since the result of find is dereferenced unchecked. Lines come
        // from the views, in the form in which save accepts them back.
        return {*db().find(rent::tradeno, number), Lines(db(), views::rentitem_v, number),
                Lines(db(), views::rentitemd_v, number)};
    }
    Entered issue(const QString& number)
    {
        return {*db().find(rtoutp::tradeno, number), Lines(db(), views::rtopitem_v, number)};
    }
    Entered giveBack(const QString& number)
    {
        return {*db().find(rtoutpb::tradeno, number), Lines(db(), views::rtobitem_v, number)};
    }

    // Returns the header as stored. The entry itself is const and keeps its old values, so numbers
    // and totals given by the save are seen only in the result or by reading the document again.
    Row save(const Entered& entry)
    {
        // Tables are told apart by address, and a header of any table but these two is taken for a
        // return.
        if (entry.header.table() == &rent::table)
            return saveDocument(m_context, Contract{entry.header, entry.lines, entry.instalments});
        if (entry.header.table() == &rtoutp::table)
            return saveDocument(m_context, Issue{entry.header, entry.lines});
        return saveDocument(m_context, RentalReturn{entry.header, entry.lines});
    }

    // By number, as the screens delete them.
    void deleteContract(const QString& number) { deleteDocument(m_context, Contract{numbered(rent::tradeno, number)}); }
    void deleteIssue(const QString& number) { deleteDocument(m_context, Issue{numbered(rtoutp::tradeno, number)}); }
    void deleteReturn(const QString& number)
    {
        deleteDocument(m_context, RentalReturn{numbered(rtoutpb::tradeno, number)});
    }

    Decimal inStore(const QString& item, const QString& store)
    {
        return db().lookup(dgoods::quantity, dgoods::goodno == item && dgoods::stno == store);
    }

private:
    Database& db() { return m_context.db(); }
    // Builds a header holding nothing but its key; a delete has to find the lines and quantities
    // to take back from the database.
    static Row numbered(const Column& key, const QString& number) { return Row(*key.table, {{key, number}}); }

    static Entered entryOf(const Column& key, const QString& number, const Table& table,
                           std::initializer_list<Fields> lines)
    {
        // The key column settles both the header's table and, through it, the kind of document
        // that save will choose.
        Entered entry{Row(*key.table, {{key, number}, {rent::ctmno, "C1"}}), Lines(table)};
        for (const Fields& fields : lines)
            entry.lines.rows.push_back(Row(table, fields));
        return entry;
    }

    Context& m_context;
};

} // namespace kevra
