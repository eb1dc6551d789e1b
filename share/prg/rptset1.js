// 收據1 的序列埠列印程式。參數設定收據1 的 COM 不為 0 時,結帳存檔後依份數執行本程式。請依需要修改。
//
// 交給本程式的:
//   rows                      收據明細,每一筆有 line_no、goodno、goodname、unit、rentqty、saleprice、rem 等欄位
//   cTradeno, dTradedate, cTradetime, cCtmno, cCtmname, cTel1, cAddresss, cIdno, cRecpno, cTaxname,
//   cSalesno, cSalesname, cUseno, cRemark, dBrdate, dErdate, cCpytel
//   nAmount, nTax, nTamount, nDepcash, nCashpay, nRetcash, nCrdpay, nOthpay(刷卡以外的其它收款)
//   nPortno                   收據機的連接埠
//   cQtydec, cPridec, cAmodec 數量、單價、金額的小數位數
// 函式:
//   send(文字)                送到收據機(Big5);控制碼可寫在文字中,如 "\x1b@" 初始化
//   width(文字)               文字的位元組寬度,中文字算 2
//   pad(文字, 寬度)           截斷或補空白到剛好該寬度
//   fixed(數字, 小數位數)     數字轉成文字

const Title = "收　據（顧客收執聯）";
const Width = 40;

function spread(left, right) {
    return pad(left, Math.max(0, Width - width(right))) + right;
}

function date(day) {
    return day ? day.getFullYear() + "/" + String(day.getMonth() + 1).padStart(2, "0") + "/"
        + String(day.getDate()).padStart(2, "0") : "";
}

let text = "\x1b@";
text += pad(" ".repeat((Width - width(Title)) / 2) + Title, Width) + "\n";
text += spread("單號:" + cTradeno, date(dTradedate) + " " + cTradetime) + "\n";
text += pad("客戶:" + cCtmno.trim() + " " + cCtmname.trim(), Width) + "\n";
if (cRecpno.trim())
    text += pad("發票:" + cRecpno + " " + cTaxname, Width) + "\n";
text += "-".repeat(Width) + "\n";
for (const row of rows) {
    text += pad(row.line_no + " " + (row.goodname.trim() || row.goodno.trim()), Width) + "\n";
    text += spread("   " + fixed(row.rentqty, cQtydec) + " " + row.unit.trim() + " x " + fixed(row.saleprice, cPridec),
                   fixed(row.rentqty * row.saleprice, cAmodec)) + "\n";
}
text += "-".repeat(Width) + "\n";
text += spread("小計", fixed(nAmount, cAmodec)) + "\n";
if (nTax !== 0)
    text += spread("稅金", fixed(nTax, cAmodec)) + "\n";
text += spread("總計", fixed(nTamount, cAmodec)) + "\n";
if (nCashpay !== 0)
    text += spread("收現", fixed(nCashpay, cAmodec)) + "\n";
if (nCrdpay !== 0)
    text += spread("刷卡", fixed(nCrdpay, cAmodec)) + "\n";
if (nOthpay !== 0)
    text += spread("其它收款", fixed(nOthpay, cAmodec)) + "\n";
text += spread("找零", fixed(nRetcash, cAmodec)) + "\n";
if (nDepcash !== 0)
    text += spread("押金", fixed(nDepcash, cAmodec)) + "\n";
text += pad("收銀:" + (cSalesname.trim() || cSalesno.trim()), Width) + "\n";
if (cCpytel.trim())
    text += pad("服務電話:" + cCpytel.trim(), Width) + "\n";
// Feed past the cutter, then cut.
send(text + "\n\n\n\n\x1dV\x01");
