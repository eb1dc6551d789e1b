// 統一發票(標準格式)的序列埠列印程式。參數設定標準格式選「COM」時,結帳時執行本程式。請依需要修改。
//
// 交給本程式的:
//   rows                      發票明細,每頁 lnSpace 筆,不足以空白補齊(第一筆空白的 goodname2 為「--- 以下空白 ---」);
//                             每一筆有 goodno、goodname2、rentqty、saleprice,及所在發票的號碼 invoiceno
//   nTaxmark                  1 三聯、2 二聯
//   cTradeno, dTradedate, cRecpno, lcRecplist, lnPagecount, lnSpace
//   cCtmno, cCtmname, cIdno, cAddresss, cRemark, cSalesno, cSalesname
//   nAmount, nTax, nTamount, nTaxrate, cCapprice, lnCashpay, lnCrdpay
//   lcTitlename, lcTaddresss, lcTtel1, lcTidno    營業人
//   nPortno                   發票機的連接埠
// 函式:
//   send(文字)、width(文字)、pad(文字, 寬度)、fixed(數字, 小數位數),說明見 rptset1。

const Width = 40;

function spread(left, right) {
    return pad(left, Math.max(0, Width - width(right))) + right;
}

function rocDate(day) {
    return (day.getFullYear() - 1911) + "年" + String(day.getMonth() + 1).padStart(2, "0") + "月"
        + String(day.getDate()).padStart(2, "0") + "日";
}

const sheets = [];
for (const row of rows) {
    if (!sheets.length || sheets[sheets.length - 1].number !== row.invoiceno)
        sheets.push({number: row.invoiceno, rows: []});
    sheets[sheets.length - 1].rows.push(row);
}

let text = "\x1b@";
sheets.forEach((sheet, index) => {
    const last = index === sheets.length - 1;
    text += pad(lcTitlename.trim(), Width) + "\n";
    text += pad("統一發票" + (nTaxmark === 1 ? "(三聯式)" : "(二聯式)") + " " + sheet.number, Width) + "\n";
    text += spread(rocDate(dTradedate), "單號:" + cTradeno) + "\n";
    text += pad("買受人:" + cCtmname.trim(), Width) + "\n";
    if (cIdno.trim())
        text += pad("統一編號:" + cIdno.trim(), Width) + "\n";
    text += "-".repeat(Width) + "\n";
    for (const row of sheet.rows) {
        if (!row.goodno.trim()) {
            text += pad(row.goodname2, Width) + "\n";
            continue;
        }
        text += pad(row.goodname2.trim() || row.goodno.trim(), Width) + "\n";
        text += spread("  " + fixed(row.rentqty, cQtydec) + " x " + fixed(row.saleprice, cPridec),
                       fixed(row.rentqty * row.saleprice, cAmodec)) + "\n";
    }
    text += "-".repeat(Width) + "\n";
    if (last) {
        text += spread("銷售額合計", fixed(nAmount, cAmodec)) + "\n";
        if (nTaxmark === 1)
            text += spread("營業稅(" + nTaxrate + "%)", fixed(nTax, cAmodec)) + "\n";
        text += spread("總計", fixed(nTamount, cAmodec)) + "\n";
        text += pad("新臺幣" + cCapprice, Width) + "\n";
    } else {
        text += spread("", "*續下頁*") + "\n";
    }
    text += pad("營業人統編:" + lcTidno.trim(), Width) + "\n";
    text += "\x0c";
});
send(text);
