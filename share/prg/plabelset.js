// 品項條碼列印程式。參數設定的列印程序選「外部修改」時,按「條碼列印」即執行本程式。請依需要修改。
//
// 畫面的輸入:
//   cBgoodno, cEgoodno              品項代號的起迄
//   cKindno, cMkindno, cSkindno     大、中、細類別
//   nPcount, cItradeno              列印數量、進貨單號
// 參數設定:
//   nBartype                        條碼內容:1 貨品代號,2 條碼編號
//   nSertype                        1 條碼字型,2 LabelView,3 Sato,4 Argox,5 Godex,6 CSV,7 TSC,8 Brother
//   nBarcodelen, nGnamelen, nListplen   條碼、品名、售價的輸出長度
//   cBarcode_Printer_name           條碼機名稱
//   cQtydec, cPridec, cAmodec       數量、單價、金額的小數位數
// 函式:
//   selectRows()     依畫面的輸入取得資料;每一筆有 goodno、goodname、gbarcode、listprice、nw(張數)
//   editRows(rows)   開啟張數視窗,傳回修改後的資料;按「取消」傳回 null
//   printRows(rows)  交給參數設定的服務列印,條碼內容就是 gbarcode
//   inform(文字)     顯示訊息
// 服務為 Argox、Godex 或 TSC 時,可直接呼叫其驅動程式的函式,如 openport(cBarcode_Printer_name);傳回值請自行檢查。

const rows = editRows(selectRows());
if (rows) {
    if (nBartype === 1)
        rows.forEach(row => row.gbarcode = row.goodno);
    printRows(rows);
}
