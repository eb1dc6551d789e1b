// 資料匯出程式範本:把報表的每一筆資料寫成一份 Excel 活頁簿。請依需要修改。
//
// 程式可使用:
//   name      報表格式的名稱
//   fields    欄位名稱(小寫)的陣列
//   rows      每一筆資料,如 rows[0].ctmno;數字是 Number,日期是 Date(空白日期是 null)
//   values    查詢條件與合計(名稱為小寫),如 values.ldbdayno
//   writeWorkbook(檔名, 表格)   寫出 .xlsx 檔,第一列為標題
//   writeCsv(檔名, 表格)        寫出 .csv 檔(UTF-8)
// 「表格」是列的陣列,每一列是儲存格的陣列。檔名不含資料夾;最後寫出的檔案會自動開啟。
// 檔案在程式執行完畢後才寫出;程式出錯時一個檔案也不寫。
//
// 只匯出部分欄位的例子:
//   const table = [["客戶代號", "客戶名稱"]].concat(rows.map(row => [row.ctmno, row.ctmname]));

const table = [fields].concat(rows.map(row => fields.map(field => row[field])));
writeWorkbook(name, table);
