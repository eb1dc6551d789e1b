/*
 * Defines the named views through which tables are browsed, edited and searched. A few small
 * builders fill in the source, the order, how rows are matched to a key and whether changes are
 * sent back; most of them work out the table from a column. Sources that need names from another
 * table go through `linked`. The groups in databases.cpp refer to these objects by address, and
 * createDatabase runs each view of a group once after creating its tables.
 */
#include "schema/views.h"
#include "schema/indexes.h"

namespace kevra::views {

namespace {

using Order = std::vector<Column>;

// Sets no match and no updates, so View's defaults hold. The order may be empty, as for rent_tv.
View list(std::string_view name, const Query& source, const Order& order)
{
    return {.name = name, .source = source, .order = order};
}

// The column decides both the sorting and the table: kind::line_no reads all of kind by line
// number.
View edit(std::string_view name, const Column& order)
{
    return {.name = name, .source = from(*order.table), .order = {order}, .sendsUpdates = true};
}

// `link` is the column in the table that is read, `header` the column in the other table whose
// value it must equal. For ipitem_v that means the ipitem rows whose tradeno is that of the inp
// document, sorted by line_no. Swapping the two would read the header table instead.
View lines(std::string_view name, const Column& link, const Column& header, const Order& order)
{
    return {.name = name,
            .source = from(*link.table),
            .order = order,
            .match = View::Match::Equal,
            .matched = link,
            .header = header,
            .sendsUpdates = true};
}

// Key and order are separate, since a view may be searched by one column and sorted by another, as
// kind_sv is.
View search(std::string_view name, const Query& source, const Column& key, const Order& order)
{
    return {.name = name, .source = source, .order = order, .match = View::Match::From, .matched = key};
}

// Short form for the common case: one column gives the table, the search key and the order.
View search(std::string_view name, const Column& key)
{
    return search(name, from(*key.table), key, {key});
}

/// The table of `link`, with fields of the row it points at. Unlike a join this can be paged by key, and a code that
/// is stored twice does not show a document twice.
Query linked(const Column& link, const Column& key, const std::vector<Column>& fields)
{
    // Starts with all columns of the linking table and adds one lookup per field. recashin_sv thus
    // gets every recashin column plus the ctmname of the ctm row with the same ctmno. Nothing is
    // filtered here, so a row whose code has no match stays in the result.
    Query query = from(*link.table).selectAll(*link.table);
    for (const Column& field : fields)
        query = query.select({lookup(field, key, link)});
    return query;
}

} // namespace

// Staff, stores and code tables
const View sales_sv = search("sales_sv", sales::salesno);
const View stock_v = edit("stock_v", stock::stno);
const View stock_sv = search("stock_sv", stock::stno);
const View ctmarea_v = edit("ctmarea_v", ctmarea::line_no);
// Edited by line number, while ckind_sv searches and sorts by code, so the two can show the same
// rows in a different order.
const View ckind_v = edit("ckind_v", ckind::line_no);
const View ckind_sv = search("ckind_sv", ckind::ckindno);
const View ctmgrade_v = edit("ctmgrade_v", ctmgrade::gradeno);
const View cur_v = edit("cur_v", currency::curtype);
const View tkind_v = edit("tkind_v", tkind::tkindno);
const View tkind_cv = list("tkind_cv", from(tkind::table), {tkind::tkindno});
const View gunit_v = edit("gunit_v", gunit::line_no);
const View addr_sv = search("addr_sv", addr::serno);
const View dept_v = edit("dept_v", dept::deptno);
const View dept_cv = list("dept_cv", from(dept::table), {dept::deptno});
const View dept_sv = search("dept_sv", dept::deptno);
const View phmst_v = edit("phmst_v", phmst::phmstno);
// Shows the phrases of one phmst row; phrase_sv below lists those of every row, sorted the same
// way.
const View phrase_v = lines("phrase_v", phrase::phmstno, phmst::phmstno, {phrase::phrasename});
const View phrase_sv = list("phrase_sv", from(phrase::table), {phrase::phrasename});

// Partners
const View ctm_sv = search("ctm_sv", ctm::ctmno);
const View ctm_uv = list("ctm_uv", from(ctm::table), {ctm::ctmno});
const View sup_sv = search("sup_sv", sup::supno);
const View renter_sv = search("renter_sv", renter::renno);

// Catalogue
const View kind_v = edit("kind_v", kind::line_no);
// Searched by kindno but listed by line_no, so it needs the long form of `search`.
const View kind_sv = search("kind_sv", from(kind::table), kind::kindno, {kind::line_no});
const View mkind_v = edit("mkind_v", mkind::mtno);
const View mkind_sv = search("mkind_sv", mkind::mtno);
const View mkindi_v = lines("mkindi_v", mkindi::mtno, mkind::mtno, {mkindi::line_no});
const View mkindi_sv = search("mkindi_sv", mkindi::mkindno);
const View skind_v = edit("skind_v", skind::sktno);
const View skind_sv = search("skind_sv", skind::sktno);
// Gives no order of its own, unlike mkindi_v, which sorts by line_no.
const View skindi_v = lines("skindi_v", skindi::sktno, skind::sktno, {});
const View goods_uv = edit("goods_uv", goods::goodno);
// Leaves out goods whose stopmark is 1. goods_uv has no such filter, so they can still be opened
// and changed there.
const View goods_sv =
    search("goods_sv", from(goods::table).where(goods::stopmark != 1), goods::goodno, {goods::goodno});

// Stock
const View dgoods_tv =
    list("dgoods_tv", linked(dgoods::goodno, goods::goodno, {goods::goodname, goods::spec, goods::desc12, goods::cost}),
         {dgoods::goodno, dgoods::stno});
const View sgoods_v = edit("sgoods_v", sgoods::tradeno);
const View sgoods_sv = search("sgoods_sv", sgoods::tradeno);
const View sgitem_v = lines("sgitem_v", sgitem::tradeno, sgoods::tradeno, {sgitem::goodno});

// Purchasing
const View inp_v = edit("inp_v", inp::tradeno);
// `linked` alone would keep a purchase whose supplier code is not in sup; the `exists` condition
// drops it. Testing for existence, like the lookup, shows a purchase once even if the supplier
// code is stored twice.
const View inp_sv = search(
    "inp_sv",
    linked(inp::supno, sup::supno, {sup::supname}).where(from(sup::table).where(sup::supno == inp::supno).exists()),
    inp::tradeno, {inp::tradeno});
const View ipitem_v = lines("ipitem_v", ipitem::tradeno, inp::tradeno, {ipitem::line_no});
const View inpback_v = edit("inpback_v", inpback::tradeno);
const View inpback_sv = search("inpback_sv", inpback::tradeno);
const View ibitem_v = lines("ibitem_v", ibitem::tradeno, inpback::tradeno, {ibitem::line_no});
const View cashout_v = edit("cashout_v", cashout::cashino);
const View cashout_sv = search("cashout_sv", cashout::cashino);
// One cashout document has two sets of lines, this one and cashotrb_v, both tied to it by cashino.
const View cashotra_v = lines("cashotra_v", cashotra::cashino, cashout::cashino, {cashotra::tradeno});
const View cashotrb_v = lines("cashotrb_v", cashotrb::cashino, cashout::cashino, {cashotrb::tradeno});

// Users
const View usermark_v = edit("usermark_v", usermark::logno);
const View usermark_sv = search("usermark_sv", usermark::logno);
const View useritem_v = lines("useritem_v", useritem::logno, usermark::logno, {useritem::funno});

// Front desk and invoices
const View recpseq_sv = search("recpseq_sv", recpseq::tradeno);
const View possch_v = edit("possch_v", possch::schno);
const View possch_sv = search("possch_sv", possch::schno);
const View posgset_sv = search("posgset_sv", posgset::thno);
const View trent_v = edit("trent_v", trent::tradeno);
const View trentitem_v = lines("trentitem_v", trentitem::tradeno, trent::tradeno, {trentitem::line_no});

// Contracts, issues and returns
const View rent_v = edit("rent_v", rent::tradeno);
const View rent_sv = search("rent_sv", from(rent::table).where(!isNumbersVoid()), rent::tradeno, {rent::tradeno});
const View rent_tv = list("rent_tv", from(rent::table).where(!isNumbersVoid()), {});
const View rentitem_v = lines("rentitem_v", rentitem::tradeno, rent::tradeno, {rentitem::line_no});
const View rentitem_tv = list("rentitem_tv", from(rentitem::table), {});
// A second set of lines under the same contract, next to rentitem_v.
const View rentitemd_v = lines("rentitemd_v", rentitemd::tradeno, rent::tradeno, {rentitemd::line_no});
const View rtoutp_v = edit("rtoutp_v", rtoutp::tradeno);
const View rtoutp_sv = search("rtoutp_sv", rtoutp::tradeno);
const View rtopitem_v = lines("rtopitem_v", rtopitem::tradeno, rtoutp::tradeno, {rtopitem::line_no});
// Runs across all documents instead of one: lines are sorted by tradeno and within it by pretdate.
const View rtopitem_tv = list("rtopitem_tv", from(rtopitem::table), {rtopitem::tradeno, rtopitem::pretdate});
const View rtoutpb_v = edit("rtoutpb_v", rtoutpb::tradeno);
const View rtoutpb_sv = search("rtoutpb_sv", rtoutpb::tradeno);
// Sorted by otradeno and not by line number, so lines of one return that name the same otradeno
// stand together.
const View rtobitem_v = lines("rtobitem_v", rtobitem::tradeno, rtoutpb::tradeno, {rtobitem::otradeno});

// Deposits and receipts
const View guart_sv = search("guart_sv", guart::grtno);
const View bguart_sv = search("bguart_sv", bguart::bgrtno);
const View recashin_v = edit("recashin_v", recashin::cashino);
// Adds the customer's name for display; the search itself still goes by cashino.
const View recashin_sv =
    search("recashin_sv", linked(recashin::ctmno, ctm::ctmno, {ctm::ctmname}), recashin::cashino, {recashin::cashino});
const View recashtra_v = lines("recashtra_v", recashtra::cashino, recashin::cashino, {recashtra::tradeno});
const View recashtra_tv = list("recashtra_tv", from(recashtra::table), {recashtra::cashino});
const View recashtrd_v = lines("recashtrd_v", recashtrd::cashino, recashin::cashino, {recashtrd::line_no});

// Cash book
const View cash_v = edit("cash_v", cash::tradeno);
const View cash_sv = search("cash_sv", cash::tradeno);
// Gives no order of its own for the lines of a cash entry.
const View cashi_v = lines("cashi_v", cashi::tradeno, cash::tradeno, {});
const View costi_v = edit("costi_v", costi::itemno);
const View costi_sv = search("costi_sv", costi::itemno);

// Banks and cheques
const View account_v = edit("account_v", account::accno);
const View account_sv = search("account_sv", account::accno);
const View company_sv = search("company_sv", company::titleno);
const View tbank_sv = search("tbank_sv", tbank::bankno);
// Incoming cheques are lines of a recashin receipt, as recashtra and recashtrd are, while
// checkout_v edits outgoing ones as a table of their own.
const View checkin_v = lines("checkin_v", checkin::cashino, recashin::cashino, {checkin::checkno});
// Matched by checkno but sorted by cashino first, so the rows found do not come in order of cheque
// number.
const View checkin_sv = search("checkin_sv", linked(checkin::ctmno, ctm::ctmno, {ctm::ctmname, ctm::shortname}),
                               checkin::checkno, {checkin::cashino, checkin::checkno});
const View checkout_v = edit("checkout_v", checkout::cashino);
// A plain list without a search key, although its name ends like those of the search views.
const View checkout_sv = list("checkout_sv", from(checkout::table), {checkout::cashino, checkout::datadate});

// Service
const View svevent_sv = search("svevent_sv", svevent::tradeno);
// Leaves out events whose clsmark is 1 and sorts by date, then time, so the oldest comes first.
const View svevent_tv =
    list("svevent_tv", from(svevent::table).where(svevent::clsmark != 1), {svevent::tradedate, svevent::tradetime});
const View wkmsg_sv = search("wkmsg_sv", wkmsg::tradeno);
// Works like svevent_tv, with okmark as the mark that takes a message off the list.
const View wkmsg_tv =
    list("wkmsg_tv", from(wkmsg::table).where(wkmsg::okmark != 1), {wkmsg::tradedate, wkmsg::tradetime});
const View pdsn_sv = search("pdsn_sv", pdsn::sno);

} // namespace kevra::views
