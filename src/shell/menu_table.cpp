/*
 * Holds the main menu as a table: pads, their bars and the bars of their submenus. One function
 * builds each pad with the small helpers at the top, and menuPads() joins them on its first call
 * and keeps them until the program ends. allMenuBars() flattens that table and menuBarAt()
 * searches the flat list, so both hand out pointers into the one kept copy. A cell identifies a
 * bar apart from its place in the menu.
 */
#include "shell/menu_table.h"

namespace kevra {

namespace {

using Kind = MenuBar::Kind;

// The usual bar, which opens a screen. What is not set here keeps its default: kind Screen, no
// page, a line above it and no module switch.
MenuBar bar(const char* prompt, Cell cell, const char* screen)
{
    return {.prompt = prompt, .screen = screen, .cell = cell};
}

// These bars all open the same screen and differ in the page they name. Page 0 names none, as the
// first bar of the modules pad does.
MenuBar moduleSettings(const char* prompt, Cell cell, int page)
{
    return {.prompt = prompt, .screen = ModuleSettingsScreen, .cell = cell, .page = page};
}

// The bar that unfolds the submenu opens no screen, but it has a cell of its own beside those of
// its bars: {9, 2} unfolds {9, 3} to {9, 7}.
MenuBar submenu(const char* prompt, Cell cell, std::vector<MenuBar> bars)
{
    return {.prompt = prompt, .cell = cell, .submenu = std::move(bars), .kind = Kind::Submenu};
}

// Keeps the address of the switch, not a copy. The menu lives until the program ends, so the
// Position given must live as long; a temporary would leave a dangling pointer.
MenuBar switchedBy(const Position& moduleSwitch, MenuBar bar)
{
    bar.moduleSwitch = &moduleSwitch;
    return bar;
}

// Takes away the line above the bar, so that it stands in one group with the bar before it.
MenuBar unseparated(MenuBar bar)
{
    bar.separated = false;
    return bar;
}

// clang-format off
MenuPad basicDataPad()
{
    // The first number of a cell is that of the pad, the second that of the bar. The rights of a
    // user are stored by cell, so a bar can change its place or prompt but should keep its cell;
    // otherwise the stored rights would go to another bar.
    return {"基本資料", {
        bar("業務基本資料建立系統", {1, 1}, "sales"),
        bar("出  租  人資料建立系統", {1, 2}, "renter"),
        bar("庫別基本資料建立系統", {1, 3}, "stock"),
        bar("廠商基本資料建立系統", {1, 4}, "sup"),
        bar("部門基本資料建立系統", {1, 5}, "dept"),
        bar("幣別基本資料建立系統", {1, 6}, "curtype"),
        bar("單據類別資料建立系統", {1, 7}, "tkind"),
        bar("計價單位資料建立系統", {1, 8}, "gunit"),
    }};
}

MenuPad equipmentPad()
{
    return {"設備管理", {
        bar("品項大類建立系統", {2, 1}, "kind"),
        bar("品項中類建立系統", {2, 2}, "mkind"),
        bar("品項細類建立系統", {2, 3}, "skind"),
        bar("品項設備管理系統", {2, 4}, "goods"),
        bar("品項標籤列印系統", {2, 5}, "plabelg"),
        bar("品項條碼列印系統", {2, 6}, "plabelg2"),
    }};
}

MenuPad customersPad()
{
    return {"客戶管理", {
        bar("客戶類別建立系統", {3, 1}, "ckind"),
        bar("客戶等級建立系統", {3, 2}, "ctmgrade"),
        bar("區域代碼建立系統", {3, 3}, "ctmarea"),
        bar("客戶資料管理系統", {3, 4}, "ctm"),
        bar("客戶郵寄標籤列印", {3, 5}, "plabelc"),
        bar("客戶暫停交易明細", {3, 6}, "pctmstop"),
    }};
}

MenuPad rentalPad()
{
    return {"租借管理", {
        bar("租  賃  單管理系統", {4, 1}, "rent"),
        bar("租借出庫管理系統", {4, 2}, "rtoutp"),
        bar("出借歸還入庫系統", {4, 3}, "rtoutpb"),
        bar("期間租賃單明細表", {4, 4}, "ptrenter"),
        bar("期間租借出庫明細", {4, 5}, "ptrtoutp"),
        bar("期間歸還入庫明細", {4, 6}, "ptrtoutpb"),
    }};
}

MenuPad accountsPad()
{
    return {"帳款管理", {
        bar("押金繳款管理系統", {5, 1}, "guart"),
        bar("請款對帳單明細表", {5, 2}, "pctmdel"),
        bar("收款沖帳管理系統", {5, 3}, "recashin"),
        bar("押金退款管理系統", {5, 4}, "bguart"),
        bar("押金未繳明細報表", {5, 5}, "ptrent"),
        bar("期間押金繳款明細", {5, 6}, "ptguart"),
        bar("期間收款明細報表", {5, 7}, "ptrecashin"),
        bar("期間押金退款明細", {5, 8}, "ptbguart"),
        bar("客戶應收帳款統計", {5, 9}, "ptctmde"),
    }};
}

MenuPad purchasingPad()
{
    // A bar added here needs a second number that is still free, such as {6, 8}, even when it is
    // put in further up. Giving it a used one would hide one of the two from menuBarAt().
    return {"進貨管理", {
        bar("進貨入庫管理系統", {6, 1}, "input"),
        bar("進貨退庫管理系統", {6, 2}, "inpback"),
        bar("進貨對帳明細報表", {6, 3}, "psupde"),
        bar("應付沖帳管理系統", {6, 4}, "cashout"),
        bar("期間入庫明細報表", {6, 5}, "pdayia"),
        bar("期間進貨退庫明細", {6, 6}, "pdayib"),
        bar("期間付款沖帳明細", {6, 7}, "pdaysis"),
    }};
}

MenuPad stockPad()
{
    return {"庫存管理", {
        bar("品項庫存明細表", {7, 1}, "pgqty"),
        bar("品項分倉庫存表", {7, 2}, "pdgqty"),
        bar("品項借出庫存表", {7, 3}, "pgdrtoutp"),
        bar("品項借出到期表", {7, 4}, "pgrtoutp"),
        bar("每期可用明細表", {7, 5}, "pregqty"),
    }};
}

MenuPad statisticsPad()
{
    return {"統計分析", {
        bar("品項租賃金額統計", {8, 1}, "pgrttotc"),
        bar("客戶租賃金額統計", {8, 2}, "prenttot"),
        bar("品項租借出庫統計", {8, 3}, "prtoutptot1"),
        bar("客戶租借出庫統計", {8, 4}, "prtoutptot2"),
        bar("業務租借業績統計", {8, 5}, "prentstot"),
        bar("業務區別業績統計", {8, 6}, "psaresult"),
        bar("廠商進貨入庫統計", {8, 7}, "pinptot"),
        bar("期間進貨入庫統計", {8, 8}, "ptdayi"),
        bar("商品利潤統計報表", {8, 9}, "pprofit"),
    }};
}

MenuPad modulesPad()
{
    // The cells run through the whole pad from {9, 1} to {9, 66}, counting the bars that unfold a
    // submenu, and do not start again in each submenu. The pages follow the settings screen and
    // not the order here: mail names page 4 and stands before text messages with page 3. The
    // Reserved bars at the end have neither a cell nor a screen, so no search by cell finds them.
    return {"選購精靈", {
        moduleSettings("精靈參數設定", {9, 1}, 0),
        submenu("分期精靈模組", {9, 2}, {
            moduleSettings("分期精靈參數設定", {9, 3}, 1),
            bar("分期付款對帳單表", {9, 4}, "pcoscpay"),
            bar("期間分期付款統計", {9, 5}, "pcoscpayt"),
            bar("期間分期付款明細", {9, 6}, "pcoscpayl"),
            bar("期間分期沖帳明細", {9, 7}, "pcoscpayr"),
        }),
        submenu("來電精靈模組", {9, 8}, {
            moduleSettings("來電精靈設定處理", {9, 9}, 2),
            bar("留言記錄管理系統", {9, 10}, "svevent"),
            bar("期間留言記錄明細", {9, 11}, "pdaymsg"),
        }),
        submenu("郵件精靈模組", {9, 12}, {
            moduleSettings("郵件精靈參數設定", {9, 13}, 4),
            bar("客戶整批郵件發送", {9, 14}, "mailctm"),
            bar("廠商整批郵件發送", {9, 15}, "mailsup"),
        }),
        submenu("簡訊精靈模組", {9, 16}, {
            moduleSettings("簡訊精靈參數設定", {9, 17}, 3),
            bar("客戶整批簡訊發送", {9, 18}, "smsgctm"),
            bar("廠商整批簡訊發送", {9, 19}, "smsgsup"),
        }),
        submenu("待辦精靈模組", {9, 20}, {
            moduleSettings("待辦精靈參數設定", {9, 21}, 5),
            bar("待辦事項建立系統", {9, 22}, "wkmsg"),
            bar("期間待辦事項明細", {9, 23}, "pdwkmsg"),
        }),
        submenu("票據精靈模組", {9, 24}, {
            moduleSettings("票據精靈參數設定", {9, 25}, 6),
            bar("銀行帳戶資料建立", {9, 26}, "account"),
            bar("應收票據處理系統", {9, 27}, "checkin"),
            bar("應收票據託收處理", {9, 28}, "ckcasha"),
            bar("應收票據兌現處理", {9, 29}, "ckcashin"),
            bar("期間應收票據查詢", {9, 30}, "pckin"),
            bar("應收票齡分析總表", {9, 31}, "pckage"),
            bar("應付票據處理系統", {9, 32}, "checkout"),
            bar("應付票據兌現處理", {9, 33}, "ckcashou"),
            bar("期間應付票據查詢", {9, 34}, "pckout"),
            bar("應付票據簽收列印", {9, 35}, "pchksign2"),
        }),
        submenu("盤點精靈模組", {9, 36}, {
            moduleSettings("盤點精靈參數設定", {9, 37}, 7),
            bar("貨品盤點管理系統", {9, 38}, "chkstock"),
        }),
        submenu("發票精靈模組", {9, 39}, {
            moduleSettings("發票精靈參數設定", {9, 40}, 8),
            bar("期間發票明細報表", {9, 41}, "precp"),
        }),
        submenu("前檯精靈模組", {9, 42}, {
            moduleSettings("前檯精靈參數設定", {9, 43}, 9),
            bar("班別基本資料建立", {9, 44}, "possch"),
            switchedBy(pos::frontDeskModule, bar("商品目錄資料建立", {9, 45}, "posgset")),
            bar("前檯收銀管理系統", {9, 46}, "output4"),
            bar("人員出勤明細報表", {9, 47}, "ppunch"),
        }),
        submenu("收支精靈模組", {9, 48}, {
            moduleSettings("收支精靈參數設定", {9, 49}, 10),
            bar("費用科目資料建立", {9, 50}, "costi"),
            bar("收支帳款管理系統", {9, 51}, "cash"),
            bar("期間科目收支明細", {9, 52}, "pcashd"),
            bar("期間科目收支統計", {9, 53}, "pcash"),
            bar("期間 收 支 帳 列印", {9, 54}, "pcashlist"),
            bar("期間收支日計報表", {9, 55}, "pcashdd"),
            bar("收   支   損   益   表", {9, 56}, "pcashio"),
            bar("月收入分析統計表", {9, 57}, "pycashi"),
            bar("月支出分析統計表", {9, 58}, "pycasho"),
        }),
        submenu("序號精靈模組", {9, 59}, {
            moduleSettings("序號精靈參數設定", {9, 60}, 11),
            bar("產品序號建立系統", {9, 61}, "pdsn"),
            bar("保固證書列印處理", {9, 62}, "ppdsn"),
            bar("產品序號查詢明細", {9, 63}, "pdaysn"),
            unseparated(bar("期間產品購買明細", {9, 64}, "pdaybuysn")),
            unseparated(bar("期間產品保固明細", {9, 65}, "pdaywd")),
            bar("產品序號匯入處理", {9, 66}, "pdsnin"),
        }),
        {.prompt = "預收精靈模組", .kind = Kind::Reserved},
        {.prompt = "預付精靈模組", .kind = Kind::Reserved},
        {.prompt = "維修精靈模組", .kind = Kind::Reserved},
        {.prompt = "上傳精靈模組", .kind = Kind::Reserved},
    }};
}

MenuPad maintenancePad()
{
    // The second numbers go from 8 to 10, so a cell cannot be worked out from the place of its
    // bar. The first and last bars are written out in full because the helpers make no bar of kind
    // Reindex or Exit. The last one has no cell.
    return {"系統維護", {
        {.prompt = "系統資料索引", .screen = "autondx", .cell = Cell{10, 1}, .kind = Kind::Reindex},
        bar("片語資料建立", {10, 2}, "phrase"),
        bar("系統密碼設定", {10, 3}, "usermark"),
        bar("系統參數設定", {10, 4}, "setmark"),
        bar("公司抬頭設定", {10, 5}, "settitle"),
        bar("庫存檢核處理", {10, 6}, "chkqty"),
        bar("資料備份處理", {10, 7}, "pbackup"),
        bar("資料還原處理", {10, 8}, "preduce"),
        bar("全省地址維護", {10, 10}, "addredit"),
        bar("軟體版本說明", {10, 11}, "versview"),
        {.prompt = "結束系統作業", .kind = Kind::Exit},
    }};
}
// clang-format on

} // namespace

const std::vector<MenuPad>& menuPads()
{
    // Built once, at the first call, and constant from then on, which is what keeps the pointers
    // to its bars valid. The pads stand in the order of the first number of their cells, 1 to 10.
    static const std::vector<MenuPad> pads{basicDataPad(), equipmentPad(),  customersPad(), rentalPad(),
                                           accountsPad(),  purchasingPad(), stockPad(),     statisticsPad(),
                                           modulesPad(),   maintenancePad()};
    return pads;
}

// The list is new at each call, but the bars in it belong to menuPads() and must not be deleted.
std::vector<const MenuBar*> allMenuBars()
{
    std::vector<const MenuBar*> all;
    for (const MenuPad& pad : menuPads()) {
        for (const MenuBar& bar : pad.bars) {
            all.push_back(&bar);
            // Goes one level down, which is as deep as the table goes. The bars of a submenu
            // inside a submenu would be left out here, and menuBarAt() would not find them either.
            for (const MenuBar& inner : bar.submenu)
                all.push_back(&inner);
        }
    }
    return all;
}

// Searches submenus too: {9, 4} gives the bar that opens "pcoscpay", though it is not on the pad
// itself. The first bar with the cell wins.
const MenuBar* menuBarAt(Cell cell)
{
    for (const MenuBar* bar : allMenuBars()) {
        // A bar without a cell holds an empty optional, which equals no Cell, so it is never the
        // answer.
        if (bar->cell == cell)
            return bar;
    }
    return nullptr;
}

} // namespace kevra
