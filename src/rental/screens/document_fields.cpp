/*
 * Builds the entry fields that rental documents share, so that customer, staff, department, store
 * and item codes are looked up alike on each. A code field is tied to its master table, and its
 * partner name field shows the name found there by the same code.
 */
#include "rental/screens/document_fields.h"

namespace kevra::rental {

Entry customerCode(const Column& field)
{
    return fgetkey("客戶代號", field).lookup(ctm::ctmno).search("seekctm").pick("ctmsfmt", "按右鍵可查詢客戶資料");
}

Entry ofCustomer(const QString& caption, const Column& shownField, const Column& code)
{
    // At most 24 wide: a column of 40 is shown at 24, one of 14 stays at 14.
    return shown(caption, shownField).by(ctm::ctmno, code).width(std::min(shownField.width, 24));
}

Entry staffCode(const Column& field)
{
    return fgetkey("業務代號", field).lookup(sales::salesno).search("seeksales");
}

Entry staffName(const Column& code)
{
    return shown("業務名稱", sales::salesname).by(sales::salesno, code);
}

Entry departmentCode(const Column& field)
{
    return fgetkey("部門代號", field).lookup(dept::deptno).search("seekdept");
}

Entry departmentName(const Column& code)
{
    return shown("部門名稱", dept::deptname).by(dept::deptno, code);
}

Entry documentKind(const Column& field)
{
    return getkey("單據類別", field).pick("looktkind");
}

Entry storeCode(const QString& caption, const Column& field)
{
    const Query stores = from(stock::table).select({stock::stno, stock::stname}).orderBy({stock::stno});
    return combo(caption, field, stores).lookup(stock::stno);
}

Entry itemCode(const Column& field)
{
    return fgetkey("品項代號", field).lookup(goods::goodno).search("seekgood").width(12);
}

Entry itemName(const Column& code)
{
    return shown("品項名稱", goods::goodname).by(goods::goodno, code).width(24);
}

Entry itemUnit(const Column& code)
{
    return shown("單位", goods::unit).by(goods::goodno, code);
}

void takeCustomerAddress(Screen& screen, Row& record)
{
    // The issue screen passes its own record here too, so both documents must answer to these
    // column names.
    record.set(rent::addresss, screen.db().lookup(ctm::addresss, ctm::ctmno == record[ctm::ctmno]));
}

} // namespace kevra::rental
