// 客戶郵寄標籤的標籤機程式。紙張格式選「標籤機」時執行,請依需要修改。
//
//   labels    要印的標籤,一張一筆;每一筆有 ctmno、ctmname、attention、addressc、areano
//   sender    寄件人:xtitle、xetitle、xaddress、xeaddress1、xeaddress2、xmail、xfax、xtel
//   mode      1 印表列印,2 螢幕預視
//   printLabels(格式名稱, 標籤)   以該報表格式送到「印表機設定」所選的標籤機,或在螢幕上預視
//
// lplabelql 是 Brother QL-570 的 100 x 62 mm 郵寄標籤(DK-11202)。

printLabels("lplabelql", labels);
