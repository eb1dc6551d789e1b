#include "maintenance/screens/field_table.h"
#include "maintenance/screens/settings_pages.h"

namespace kevra {

Item barcodePage(SettingsFields& fields)
{
    const QStringList services{"條碼字型",      "LabelView", "Sato(cx400)", "Argox(os-214)",
                               "Godex(ez1000)", "CSV",       "TSC(TTP)",    "Brother QL500"};
    // clang-format off
    const Form service{
        fields.options("[01]條碼列印採", {'3', 27}, {"貨品代號", "條碼編號"}), br,
        fields.options("[02]服務程式採", {'3', 28}, services), br,
        note("(服務程式因原廠提版本(型號)不同,產生不同列印結果,非本公司軟體問題,須洽原廠)")};
    const Item lengths = fieldTable({"欄位", "長度"}, {
        {slabel("條碼編號"), fields.text({}, {'3', 29}, 2).note("最長可設25個字元,至少5個字元")},
        {slabel("貨品名稱"), fields.text({}, {'3', 31}, 2).note("最長可設40個字元,至少10個字元")},
        {slabel("單　　價"), fields.text({}, {'3', 33}, 2).note("最長可設14個字元(包含小數位數,小數位數參考單價小數)")}});
    const Form printer{
        fields.options("[02]條碼列印程序檔", {'3', 39}, {"系統預設", "外部修改"}), br,
        fields.text("[04]條碼列印機安裝名稱", {'3', 40}, 50).note("(適用:Godex/Tsc)")};
    // clang-format on
    return Stack{Card(service), Card("[03]條碼內容輸出長度設定", lengths), Card(printer)};
}

} // namespace kevra
