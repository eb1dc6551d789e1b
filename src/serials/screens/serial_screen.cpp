/*
 * Creates, shows and edits serial records, with two child windows that type into the same record.
 * SerialScreen lays the record out in cards, copies customer and item data into it when a code box
 * is left, and opens the query, browse, print, batch and line windows by their registered names.
 * When it is opened for a rental, opened() keeps the customer, contract and date in members, and
 * startNew() and startEdit() fill them into the records handled later. The child windows keep no
 * data of their own, so what they change is saved or dropped with the record of SerialScreen.
 */
#include "framework/screens.h"
#include "serials/rules/document_lines.h"
#include "serials/screens/screens.h"

namespace kevra {

namespace {

// Goes along when the serial list pdisn is opened from here; CertificateCell does the same for the
// certificate window.
constexpr Cell SerialCell{9, 61};
constexpr Cell CertificateCell{9, 62};
// The same card layout shows the buyer's phone from pdsn::tel1, so the dealer's gets a name of its
// own.
constexpr auto DealerPhone = ctm::tel1.as("dealertel");

class SerialScreen : public RecordScreen {
public:
    // search(), browse() and print() name these three windows again, so a renamed window has to be
    // changed in both places.
    explicit SerialScreen(const Opening& opening)
        : RecordScreen(opening, {
                                    .title = "產品序號建立管理系統",
                                    .key = pdsn::sno,
                                    .queryWindow = "pdsnsfmt",
                                    .browseWindow = "lookpdsnbrs",
                                    .printWindow = "ppdsn",
                                    .blankKeyMessage = "序號不可為空白",
                                })
    {
        const auto phrased = [](const QString& caption, const Column& field) {
            return getkey(caption, field).phrases();
        };
        // clang-format off
        const Form product{
            fgetkey("產品序號", pdsn::sno).mainKey().search("seekpdsn").span(2), getkey("建檔日期", pdsn::datadate), br,
            fgetkey("產品代號", pdsn::goodno).lookup(goods::goodno).search("seekgood").pick("goodsfmt")
                .onLeave([this] { takeItem(pdsn::goodno, false); }),
            phrased("產品名稱", pdsn::goodname).span(2), br,
            phrased("產品規格", pdsn::spec).span(2), phrased("廠牌", pdsn::model), br,
            phrased("產品型別", pdsn::size1), phrased("產品批號", pdsn::lotno),
            phrased("子件序號", pdsn::mchno1).details("...", "子件序號輸入視窗", "editmchno"), br,
            fgetkey("成品代號", pdsn::prodno).lookup(goods::goodno).search("seekgood")
                .onLeave([this] { takeItem(pdsn::prodno, true); }),
            phrased("存放位置", pdsn::pstocks),
            scmdbtn("選擇貨品", [this] { pickDocumentLine(); })
                .tip("選擇貨品代號(依銷貨單號,客戶代號代入)").icon("edit-find")};
        // Leaving the customer code runs takeCustomer(), which checks the code and copies the
        // particulars. They are stored with the serial and can be changed afterwards without
        // touching the customer.
        const Form buyer{
            fgetkey("客戶代號", pdsn::ctmno).search("seekctm").pick("ctmsfmt", "按此鍵查詢客戶資料帶入客戶代號")
                .onLeave([this] { takeCustomer(); }),
            phrased("客戶名稱", pdsn::ctmname).span(2), br,
            phrased("電話號碼", pdsn::tel1), phrased("傳真號碼", pdsn::fax1), phrased("行動電話", pdsn::mobtel), br,
            phrased("地址", pdsn::addresss).addressButton().span(2), getkey("出生日期", pdsn::birthdate), br,
            phrased("E-mail", pdsn::email).span(2), getkey("購買日期", pdsn::buydate)};
        // Only the dealer code belongs to the serial. The name and phone are read from the
        // customer table by that code, so they are shown but not entered.
        const Form dealer{
            // Each name on a row of its own: beside its code a half-width card cuts it.
            fgetkey("經銷代號", pdsn::ctmno2).lookup(ctm::ctmno).search("seekctm").pick("ctmsfmt"), br,
            shown("經銷名稱", ctm::ctmname).by(ctm::ctmno, pdsn::ctmno2), br,
            shown("電話號碼", DealerPhone, [](Screen& screen, const Row& serial) {
                return screen.db().lookup(ctm::tel1, ctm::ctmno == serial[pdsn::ctmno2]);
            })};
        const Form supplier{
            fgetkey("廠商代號", pdsn::supno).search("seeksup").pick("supssfmt"), br,
            shown("廠商名稱", sup::supname).by(sup::supno, pdsn::supno)};
        // The contract text has no box here; its button opens the child window that edits it in
        // this same record.
        const Form warranty{
            opkey("保固狀況", pdsn::watype, {"新品", "保修", "專案", "其他"}).span(2), br,
            getkey("合約啟日", pdsn::swddate), getkey("保固止日", pdsn::wddate), br,
            getkey("完修時間", pdsn::fixtime).mask(Mask::Price).note("H"),
            scmdbtn("合約內容", [this] { ask("editsvterm"); }).icon("document-edit"), br,
            getkey("收款方式", pdsn::fcontact).span(2), br,
            chkbox("已列印保卡", pdsn::pmark), getkey("列印日期", pdsn::prndate)};
        // The batch windows take their arguments by position: the rental batch gets the preset
        // contract first, which is blank unless this window was opened for a rental. All three
        // buttons are for browsing only, when no edit is under way.
        const Form sources{
            phrased("進貨單號", pdsn::itradeno), phrased("租賃單號", pdsn::otradeno), br,
            Strip{scmdbtn("整批進貨", [this] { runBatch("inpsnadd", {QString(), QString()}); })
                      .whileBrowsing().opens("inpsnadd").icon("go-down"),
                  scmdbtn("整批租賃", [this] { runBatch("outpsnadd", {presetContract(), QString(), QString()}); })
                      .whileBrowsing().opens("outpsnadd").icon("go-up"),
                  scmdbtn("整批列表", [this] { ask("pdisn", {.cell = SerialCell}); }).whileBrowsing().opens("pdisn")
                      .icon("format-list-ordered")}.span(2)};
        // Both fields are read-only: this window shows that a unit was scrapped but does not let
        // the user change it.
        const Form scrapped{
            chkbox("報廢", pdsn::scrapmk).readOnly(), getkey("報廢日期", pdsn::scrapday).readOnly()};
        // clang-format on
        // In rows, since the product's and the buyer's fields at their whole width leave no room for a column of
        // cards beside them; on a narrow display what stands at the right of a row comes under it.
        setBody(
            Stack{Fold{Card("產品資料", product),
                       Stack{Card("備註", textget({}, pdsn::rem).lines(3).phrases("備註")), Card("報廢", scrapped)}},
                  Fold{Card("用戶資料", buyer), Card("單據來源", sources)},
                  Fold{Strip{Card("保固資料", warranty), Stack{Card("經銷商", dealer), Card("供應商", supplier)}},
                       Card("異動紀錄", textget({}, pdsn::chgmemo).lines(3).phrases("異動紀錄"))}});
    }

private:
    void opened() override
    {
        // The arguments go by position: customer, contract, the word "租賃", date. Only that word in
        // third place turns the others into presets. The base's opened() is then skipped, and the
        // empty value makes goTo() show the first record.
        if (argument(2) == "租賃") {
            m_presetCustomer = argument(0).text().trimmed();
            m_presetContract = argument(1).text().trimmed();
            m_presetDate = argument(3).date();
            goTo(Value());
        } else {
            RecordScreen::opened();
        }
    }

    QString presetContract() const { return m_presetContract.value_or(QString()); }
    // A missing or invalid date from the caller gives way to today's.
    QDate presetDate() const { return m_presetDate.isValid() ? m_presetDate : context().today(); }

    // A new record starts with today as its entry date; the presets are added only if the window
    // was opened for a rental.
    void startNew() override
    {
        record().set(pdsn::datadate, context().today());
        if (m_presetContract) {
            // The contract is cut to the width of its column, because it comes from the caller and
            // not from a box that limits typing.
            record().set(pdsn::otradeno, m_presetContract->left(pdsn::otradeno.width));
            record().set(pdsn::buydate, presetDate());
        }
        if (m_presetCustomer) {
            // The focus goes to the customer code so that leaving it runs takeCustomer(), which
            // fills in the name, address and phones.
            record().set(pdsn::ctmno, *m_presetCustomer);
            focusOn(pdsn::ctmno);
        }
    }

    void startEdit() override
    {
        // In an existing record the presets fill blanks only. The purchase date is considered only
        // along with a blank contract: a record that has a contract but no date keeps the date
        // empty, and one with a date keeps its own.
        if (m_presetContract && record()[pdsn::otradeno].trimmed().isEmpty()) {
            record().set(pdsn::otradeno, m_presetContract->left(pdsn::otradeno.width));
            if (!record()[pdsn::buydate].isValid())
                record().set(pdsn::buydate, presetDate());
        }
        if (m_presetCustomer && record()[pdsn::ctmno].trimmed().isEmpty()) {
            record().set(pdsn::ctmno, *m_presetCustomer);
            focusOn(pdsn::ctmno);
        }
    }

    // A cancelled query or list shows the first record, as after one that found nothing.
    void search() override { goTo(answeredSerial(ask("pdsnsfmt"))); }
    void browse() override { goTo(answeredSerial(ask("lookpdsnbrs"))); }
    // Printing gives no answer to act on, so the window is opened through the workspace and not
    // with ask().
    void print() override { workspace().open("ppdsn", {.cell = CertificateCell}); }

    static Value answeredSerial(const std::optional<Choice>& choice) { return choice ? Value(choice->key) : Value(); }

    /// The buyer's particulars follow the customer each time the code is left, over what was typed.
    void takeCustomer()
    {
        // The box can also be left outside editing, when the record must not change.
        if (!isEditing())
            return;
        // A blank code leaves the particulars alone, so a buyer who is not in the customer table
        // can be typed in by hand.
        const QString code = record()[pdsn::ctmno];
        if (code.trimmed().isEmpty())
            return;
        const std::optional<Row> customer = db().find(ctm::ctmno, code);
        // Refused before the first field is written, so an unknown code leaves the old particulars
        // in place.
        if (!customer)
            throw Refusal("資料不存在,請重新輸入");
        // All six fields are written whatever they hold, so a phone left blank in the customer
        // table also clears the one in the record.
        record().set(pdsn::ctmname, (*customer)[ctm::ctmname]);
        record().set(pdsn::addresss, (*customer)[ctm::addressc]);
        record().set(pdsn::tel1, (*customer)[ctm::tel1]);
        record().set(pdsn::fax1, (*customer)[ctm::fax1]);
        record().set(pdsn::mobtel, (*customer)[ctm::mobtel]);
        record().set(pdsn::email, (*customer)[ctm::email]);
    }

    /// A finished product's supplier always replaces the one given; the unit's own item only fills a blank one.
    void takeItem(const Field<QString>& code, bool replacesSupplier)
    {
        if (!isEditing())
            return;
        // An unknown code changes nothing and, unlike in takeCustomer(), is not refused here.
        const std::optional<Row> item = db().find(goods::goodno, record()[code]);
        if (!item)
            return;
        // The unit's own item and the finished product write the same four fields, so the box left
        // last decides. After item A and then product B, the record describes B; leaving the item
        // box again brings back A.
        record().set(pdsn::goodname, (*item)[goods::goodname]);
        record().set(pdsn::spec, (*item)[goods::spec]);
        record().set(pdsn::model, (*item)[goods::model]);
        record().set(pdsn::size1, (*item)[goods::size1]);
        // With supplier S1 in the record and S2 on the item, leaving the item code keeps S1, while
        // leaving the finished product code puts in S2.
        if (replacesSupplier || record()[pdsn::supno].trimmed().isEmpty())
            record().set(pdsn::supno, (*item)[goods::supno]);
    }

    // Opens a batch window from the serial on show and returns to that serial afterwards.
    void runBatch(const QString& window, const QList<Value>& arguments)
    {
        if (mode() != Mode::Browse)
            return;
        // The key is noted before the window opens. goTo() then shows the same serial again,
        // whether the batch was run or cancelled, as the answer is not looked at.
        const QString shown = key();
        ask(window, {.arguments = arguments});
        goTo(Value(shown));
    }

    // Fills the item code from a line of the documents that the record names by customer or
    // contract. It works only while editing, because it writes to the record.
    void pickDocumentLine()
    {
        if (!isEditing())
            throw Refusal("此功能須於增修狀態下才能執行!", Refusal::Tone::Stop);
        const std::optional<DocumentLines> lines = documentLinesOf(record());
        if (!lines)
            throw Refusal("請輸入客戶代號或租賃單號,才能執行!", Refusal::Tone::Stop);
        // The kind of document decides which list fits the rows: the columns of lookoutg read
        // rental lines, those of lookinpg2 purchase lines.
        const QString list = lines->kind == DocumentLines::Kind::Rental ? "lookoutg" : "lookinpg2";
        const std::optional<Choice> chosen = ask(list, {.rows = lines->rows});
        if (!chosen)
            return;
        // The chosen line gives the unit's own item, so the finished product is cleared. The focus
        // goes to the item code so that leaving it runs takeItem(), which fills in the name and
        // the other details.
        record().set(pdsn::goodno, chosen->key);
        record().set(pdsn::prodno, QString());
        focusOn(pdsn::goodno);
    }

    // Unset unless the window was opened for a rental, which differs from a preset that is merely
    // blank. The presets are kept as long as the window lives, so they apply to each record
    // started in it.
    std::optional<QString> m_presetCustomer;
    std::optional<QString> m_presetContract;
    QDate m_presetDate;
};

/// Types into the serial screen's own record, in its mode; its Save or Undo keeps or drops what was typed.
class SerialChild : public Screen {
protected:
    // The record is shared first, so that the title, fields and button that follow belong to a
    // window working on the opener's record. Closing needs no step to hand anything back.
    SerialChild(const Opening& opening, const QString& title, const Item& fields) : Screen(opening)
    {
        shareOpenersRecord();
        setTitle(title);
        setBody(
            Stack{Card(fields),
                  Strip{stretch, scmdbtn("離開", [this] { dismiss(); }).key('C').icon("window-close").skipsChecks()}});
    }
};

// The main window shows only the first sub-part serial, with a button that opens this window for
// all five.
class SubPartWindow : public SerialChild {
public:
    explicit SubPartWindow(const Opening& opening)
        : SerialChild(opening, "子件序號輸入視窗",
                      Form{subPart("子件序號1", pdsn::mchno1), br, subPart("子件序號2", pdsn::mchno2), br,
                           subPart("子件序號3", pdsn::mchno3), br, subPart("子件序號4", pdsn::mchno4), br,
                           subPart("子件序號5", pdsn::mchno5)})
    {
    }

private:
    // Static because the constructor calls it while preparing the argument for its base, before
    // the object exists.
    static Entry subPart(const QString& caption, const Column& field)
    {
        return getkey(caption, field).phrases("子件序號");
    }
};

class ContractTextWindow : public SerialChild {
public:
    explicit ContractTextWindow(const Opening& opening)
        : SerialChild(opening, "合約內容輸入視窗", textget("合約內容", pdsn::svterm).lines(12).width(60))
    {
    }
};

} // namespace

void registerSerialScreen(Registry& registry)
{
    registry.add<SerialScreen>("pdsn");
    // Both children depend on an opener whose record they can share, so they are registered under
    // the serial screen. The names are those its buttons ask for.
    registry.add<SubPartWindow>("editmchno").childOf("pdsn");
    registry.add<ContractTextWindow>("editsvterm").childOf("pdsn");

    Adjustment adjustment = screenAdjustment("調整視窗", {"欄位名稱調整(Screen)", "查詢欄位名稱調整(Screen)"});
    // Runs parallel to the two captions above: the second one leads to the adjustment of the query
    // window, the first has no program of its own. Keep both lists in the same order.
    adjustment.itemPrograms = {QString(), "scr_pdsnsfmt"};
    registry.add("scr_pdsn", adjustment);
}

} // namespace kevra
