#pragma once

#include "schema/tables.h"
#include "store/view.h"

/// `_v` edits a table or the lines of one header, `_sv` searches from a typed key, `_uv` is a whole table, `_tv` and
/// `_cv` are lists. They are built at start-up, so other static data may take their address but not copy them.
///
/// Fields of a second table (`ctm::ctmname` in `recashin_sv`) are looked up for each row rather than joined: read them
/// from the row, but do not filter or order by them.
namespace kevra::views {

// Staff, stores and code tables
extern const View sales_sv, stock_v, stock_sv, ctmarea_v, ckind_v, ckind_sv, ctmgrade_v, cur_v, tkind_v, tkind_cv,
    gunit_v, addr_sv, dept_v, dept_cv, dept_sv, phmst_v, phrase_v, phrase_sv;

// Partners
extern const View ctm_sv, ctm_uv, sup_sv, renter_sv;

// Catalogue
extern const View kind_v, kind_sv, mkind_v, mkind_sv, mkindi_v, mkindi_sv, skind_v, skind_sv, skindi_v, goods_uv,
    goods_sv;

// Stock
extern const View dgoods_tv, sgoods_v, sgoods_sv, sgitem_v;

// Purchasing
extern const View inp_v, inp_sv, ipitem_v, inpback_v, inpback_sv, ibitem_v, cashout_v, cashout_sv, cashotra_v,
    cashotrb_v;

// Users
extern const View usermark_v, usermark_sv, useritem_v;

// Front desk and invoices
extern const View recpseq_sv, possch_v, possch_sv, posgset_sv, trent_v, trentitem_v;

// Contracts, issues and returns
extern const View rent_v, rent_sv, rent_tv, rentitem_v, rentitem_tv, rentitemd_v, rtoutp_v, rtoutp_sv, rtopitem_v,
    rtopitem_tv, rtoutpb_v, rtoutpb_sv, rtobitem_v;

// Deposits and receipts
extern const View guart_sv, bguart_sv, recashin_v, recashin_sv, recashtra_v, recashtra_tv, recashtrd_v;

// Cash book
extern const View cash_v, cash_sv, cashi_v, costi_v, costi_sv;

// Banks and cheques
extern const View account_v, account_sv, company_sv, tbank_sv, checkin_v, checkin_sv, checkout_v, checkout_sv;

// Service
extern const View svevent_sv, svevent_tv, wkmsg_sv, wkmsg_tv, pdsn_sv;

} // namespace kevra::views
