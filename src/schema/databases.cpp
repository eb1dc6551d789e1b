/*
 * Describes the six table groups as plain data: which tables, tags and views each one has. The
 * groups are built once and handed out together by databases(). Creation code walks the tables and
 * views of a group, while indexesOf searches the tags of all groups for those of one table. A
 * table or view added to a list here is thus picked up without further code.
 */
#include "schema/databases.h"

#include "schema/views.h"

namespace kevra {

namespace {

using namespace views;

// Fills the third member of an Index in the tag lists. Three tags use it: "phmstn", "wkmsgn" and
// "pdsnn"; the others keep the default.
constexpr bool Unique = true;

// clang-format off
/// Basic data and stock.
DatabaseDefinition indexst()
{
    // A tag belongs to the table of its first column, whatever its name suggests: "kindno" is on
    // mkindi and "mkindno" on skindi. Each tag needs at least one column, because indexesOf looks
    // at the first. Tables without a tag, such as addr and usermark, can still get indexes from
    // the searched fields in indexes.cpp.
    return {
        .name = "ST",
        .tables = {&sales::table, &ctmarea::table, &addr::table, &stock::table, &sup::table, &currency::table,
                   &tkind::table, &ckind::table, &ctmgrade::table, &ctm::table, &seqno::table, &kind::table,
                   &mkind::table, &mkindi::table, &skind::table, &skindi::table, &goods::table, &gunit::table,
                   &iseqno::table, &cashotra::table, &cashotrb::table, &cashout::table, &phrase::table, &phmst::table,
                   &useritem::table, &usermark::table, &sgoods::table, &sgitem::table, &inp::table, &inpback::table,
                   &ipitem::table, &ibitem::table, &dgoods::table, &ibseqno::table, &possch::table, &recpseq::table,
                   &rphead::table, &rphitem::table, &posgset::table},
        .tags = {{"salesn", {sales::salesno}}, {"ctmarean", {ctmarea::areano}}, {"stockn", {stock::stno}},
                 {"supn", {sup::supno}}, {"supid", {sup::idno}}, {"curtypen", {currency::curtype}},
                 {"tkindno", {tkind::tkindno}}, {"ckindn", {ckind::ckindno}}, {"ctmgraden", {ctmgrade::gradeno}},
                 {"ctmm", {ctm::ctmname}}, {"ctmt", {ctm::tel1}}, {"ctmad", {ctm::addressc}}, {"ctmn", {ctm::ctmno}},
                 {"ctmid", {ctm::idno}}, {"kindn", {kind::kindno}}, {"mkindn", {mkind::mtno}},
                 {"kindno", {mkindi::kindno}}, {"skindn", {skind::sktno}}, {"mkindno", {skindi::mkindno}},
                 {"goodn", {goods::goodno}}, {"goodbc", {goods::gbarcode}}, {"goodna", {goods::goodname}},
                 {"gunitn", {gunit::line_no}}, {"gunitu", {gunit::unit}}, {"cashotran", {cashotra::cashino}},
                 {"cashotrbn", {cashotrb::cashino}}, {"cashoutd", {cashout::datadate}},
                 {"cashoutn", {cashout::cashino}}, {"phrasen", {phrase::phmstno, phrase::pkno}},
                 {"phmstn", {phmst::phmstno}, Unique}, {"sgoodsn", {sgoods::tradeno}}, {"sgitemn", {sgitem::tradeno}},
                 {"inpd", {inp::tradedate}}, {"inpn", {inp::tradeno}}, {"inpbd", {inpback::tradedate}},
                 {"inpbn", {inpback::tradeno}}, {"ipitemn", {ipitem::tradeno}},
                 {"ipitemng", {ipitem::tradeno, ipitem::line_no}}, {"ibitemn", {ibitem::tradeno}},
                 {"ibitemng", {ibitem::tradeno, ibitem::line_no}}, {"dgoodsg", {dgoods::stno, dgoods::goodno}},
                 {"dgoodsn", {dgoods::goodno}}, {"posschn", {possch::schno}}, {"recpseqd", {recpseq::datadate}},
                 {"recpseqn", {recpseq::tradeno}}, {"rpheadn", {rphead::monthno}}, {"rphitemn", {rphitem::monthno}},
                 {"posgsetn", {posgset::thno}}},
        .views = {&sales_sv, &ctmarea_v, &addr_sv, &stock_sv, &stock_v, &sup_sv, &cur_v, &tkind_cv, &tkind_v, &gunit_v,
                  &ckind_sv, &ckind_v, &ctmgrade_v, &ctm_sv, &ctm_uv, &mkind_v, &mkindi_v, &skind_v, &skindi_v,
                  &mkind_sv, &skind_sv, &kind_v, &goods_sv, &kind_sv, &mkindi_sv, &inp_v, &ipitem_v, &inp_sv, &goods_uv,
                  &inpback_v, &ibitem_v, &inpback_sv, &cashout_v, &cashout_sv, &cashotra_v, &cashotrb_v, &phrase_sv,
                  &phrase_v, &phmst_v, &useritem_v, &usermark_sv, &usermark_v, &sgoods_sv, &sgoods_v, &sgitem_v,
                  &dgoods_tv, &recpseq_sv, &possch_sv, &posgset_sv, &possch_v},
    };
}

/// Rental.
DatabaseDefinition indexre()
{
    // Line tables such as rtopitem and rtobitem have no tag here; their link to the header is
    // indexed through the searched fields in indexes.cpp. The index over open contracts of rent is
    // not listed either, as indexesOf adds it separately.
    return {
        .name = "RE",
        .tables = {&renter::table, &rent::table, &rentitem::table, &reseqno::table, &rentseqno::table, &guart::table,
                   &bguart::table, &recashin::table, &recashtra::table, &rtoutp::table, &rtopitem::table,
                   &rtoutpb::table, &rtobitem::table, &rentitemd::table, &recashtrd::table, &trent::table,
                   &trentitem::table, &tsclasslog::table, &cash::table, &cashi::table, &costi::table},
        .tags = {{"rentern", {renter::renno}}, {"rentn", {rent::tradeno}}, {"erdate", {rentitem::erdate}},
                 {"guartn", {guart::grtno}}, {"bguartn", {bguart::bgrtno}}, {"recashinn", {recashin::cashino}},
                 {"rtoutpn", {rtoutp::tradeno}}, {"rtoutpbn", {rtoutpb::tradeno}}, {"trentn", {trent::tradeno}},
                 {"tsclassd", {tsclasslog::datadate}}, {"cashn", {cash::tradeno}}, {"cashin", {cashi::tradeno}},
                 {"itemn", {costi::itemno}}},
        .views = {&rent_v, &rentitem_v, &rent_sv, &renter_sv, &recashin_v, &recashin_sv, &recashtra_v, &guart_sv,
                  &bguart_sv, &rtoutp_v, &rtopitem_v, &rtoutp_sv, &rtoutpb_v, &rtobitem_v, &rtoutpb_sv, &rentitemd_v,
                  &recashtrd_v, &rentitem_tv, &rent_tv, &recashtra_tv, &rtopitem_tv, &trent_v, &trentitem_v, &cash_v,
                  &cash_sv, &cashi_v, &costi_v, &costi_sv},
    };
}

/// Departments.
DatabaseDefinition indexga()
{
    // The three views read the same table in different ways: dept_v for editing, dept_cv as a
    // plain list and dept_sv for searching by code.
    return {
        .name = "GA",
        .tables = {&dept::table},
        .tags = {{"deptn", {dept::deptno}}},
        .views = {&dept_v, &dept_cv, &dept_sv},
    };
}

/// Cheques.
DatabaseDefinition indexck()
{
    // Two columns carry two tags each: account::accno has "accountn" and "accn", company::titleno
    // has "titlen" and "companyn". indexesOf does not merge equal columns, so each name stands for
    // an index of its own. The views reach into other groups as well: checkin_v hangs on recashin
    // from RE, and checkin_sv looks up names in ctm from ST.
    return {
        .name = "CK",
        .tables = {&account::table, &checkin::table, &checkout::table, &company::table, &tbank::table},
        .tags = {{"accountn", {account::accno}}, {"accn", {account::accno}}, {"checkinn", {checkin::cashino}},
                 {"checkind", {checkin::cashdate}}, {"checkindd", {checkin::datadate}},
                 {"checkino", {checkin::checkno}}, {"checkoutn", {checkout::cashino}},
                 {"checkoutd", {checkout::cashdate}}, {"checkoutdd", {checkout::datadate}},
                 {"checkouto", {checkout::checkno}}, {"titlen", {company::titleno}}, {"companyn", {company::titleno}},
                 {"tbankn", {tbank::bankno}}},
        .views = {&account_sv, &account_v, &checkin_sv, &checkin_v, &checkout_v, &checkout_sv, &company_sv, &tbank_sv},
    };
}

/// Contacts and service.
DatabaseDefinition indexcr()
{
    // "ctmn" and "goodn" are also tag names in ST, there on ctm and goods, here on svevent. They
    // stay apart because indexesOf selects by table, not by name. A second wkmsg row with the same
    // tradeno is refused by the unique tag, while "traden" on svevent sets no such limit.
    return {
        .name = "CR",
        .tables = {&crseqno::table, &wkmsg::table, &crwkseqno::table, &sveseqno::table, &svevent::table},
        .tags = {{"wkmsgn", {wkmsg::tradeno}, Unique}, {"wkmsgd", {wkmsg::tradedate}}, {"traden", {svevent::tradeno}},
                 {"gsn", {svevent::gsno}}, {"ctmn", {svevent::ctmno}}, {"goodn", {svevent::goodno}}},
        .views = {&wkmsg_sv, &wkmsg_tv, &svevent_sv, &svevent_tv},
    };
}

/// Serial numbers.
DatabaseDefinition indexsv()
{
    // The unique tag means that two pdsn rows cannot share one sno.
    return {
        .name = "SV",
        .tables = {&pdsn::table},
        .tags = {{"pdsnn", {pdsn::sno}, Unique}},
        .views = {&pdsn_sv},
    };
}
// clang-format on

} // namespace

const std::vector<DatabaseDefinition>& databases()
{
    // Built on the first call and kept until the program ends, so callers may hold references into
    // it. Tables and views are held by address and not copied. The order matters on an empty
    // database: createDatabase runs every view of a group, and recashin_sv in RE and checkin_sv in
    // CK both look up ctm, so ST has to be created before them.
    static const std::vector<DatabaseDefinition> all{indexst(), indexre(), indexga(), indexck(), indexcr(), indexsv()};
    return all;
}

} // namespace kevra
