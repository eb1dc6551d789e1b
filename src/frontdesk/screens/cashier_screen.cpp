
#include "framework/controls/row_list.h"
#include "store/field_width.h"

#include "framework/forms/record_pointer.h"
#include "framework/forms/theme.h"
#include "framework/screens.h"
#include "framework/touch/staff_keypad.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/rules/call_numbers.h"
#include "frontdesk/rules/cashier_customers.h"
#include "frontdesk/rules/cashier_display.h"
#include "frontdesk/rules/cashier_goods_pages.h"
#include "frontdesk/rules/cashier_held_sales.h"
#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/cashier_lists.h"
#include "frontdesk/rules/cashier_payment.h"
#include "frontdesk/rules/cashier_receipts.h"
#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "frontdesk/rules/rental_period.h"
#include "frontdesk/screens/cashier_checkout.h"
#include "frontdesk/screens/cashier_fields.h"
#include "frontdesk/screens/cashier_printing.h"
#include "frontdesk/screens/screens.h"
#include "frontdesk/tiles/rental_tile.h"
#include "receivables/rules/write_off.h"
#include "rental/rules/contract_totals.h"
#include "schema/indexes.h"
#include <QProcess>

namespace kevra {

namespace {

using namespace cashier;

constexpr int KeyHeight = 48;

/// Runs its action, once the focus has settled, whenever the widget receives the focus.
class OnFocus : public QObject {
public:
    OnFocus(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, m_action);
        return false;
    }

private:
    std::function<void()> m_action;
};

QString dayCount(const Row& header)
{
    return QString::number(getrentqty(header[rent::brdate], header[rent::erdate]));
}

class CashierScreen : public Screen {
public:
    explicit CashierScreen(const Opening& opening)
        : Screen(opening), m_devices(context()), m_display(context().settings, m_devices, context().trace),
          m_pages(db()), m_pointer(*this, from(rent::table).where(rent::tkindno == FrontDeskKind && !isNumbersVoid()),
                                   {rent::tradeno}, [this](const std::optional<Row>& row) { showStored(row); })
    {
        setTitle("前台收銀管理系統");
        m_display.onFailure = [this](const QString& why) { inform(why); };
        buildBody();
        bindKeys();
        m_pages.first();
        showGroup(0);
        m_display.holdPort();
        startSale();
    }

    Lines& lines(const Table& table) override
    {
        return &table == &rentitem::table ? m_sale.lines : Screen::lines(table);
    }
    Rows programRows() override { return m_sale.lines.rows; }

private:
    // ---- the sale on the screen

    void startSale()
    {
        m_unsureHold.clear();
        m_checkout.drop();
        setMode(Mode::New);
        // The till's shift lives in the context, where a clock-out blanks it. The sale before leaves the till even
        // when the database cannot give the new one its numbers: stored, it must not be checked out again.
        try {
            m_sale = newSale(context(), context().tillShift);
            m_unnumbered = false;
        } catch (const Error& error) {
            m_sale = blankSale(context(), context().tillShift);
            m_unnumbered = true;
            context().trace.fault(name(), "新交易", error.message());
            warn("無法取得叫號及租賃單號,請檢查資料庫連線", error.message());
        }
        m_sale.mode = m_mode;
        m_current = -1;
        m_entry = EntryMode::AddItem;
        m_panelOpen = false;
        m_display.clear();
        showSale();
        // The line of the last sale would stand beside an empty list.
        showCurrentLine();
        showUnpaid();
        focusOn(item);
    }

    /// A sale begun while the database could not give it its numbers takes them, and the next invoice with them, at
    /// the next key that works on it, as any other sale has them.
    void catchUpNumbers()
    {
        if (!m_unnumbered || !isSelling() || !m_sale.header[rent::tradeno].isEmpty())
            return;
        try {
            m_sale.header.set(rent::tradeno, previewContractNumber(context(), m_sale.header[rent::datadate]))
                .set(rent::useno, nextCallNumber(db()));
            m_unnumbered = false;
        } catch (const Error& error) {
            context().trace.fault(name(), "新交易", error.message());
            return;
        }
        showSale();
        // Shown before whatever the key goes on to say.
        refresh();
    }

    /// Between sales a stored contract stands on the screen to be looked at and its receipts printed again; nothing
    /// else may touch it, since checkout, print, edit and delete would renumber it, pay it again or orphan its receipt.
    void showStored(const std::optional<Row>& row)
    {
        setMode(Mode::Browse);
        m_sale = row ? storedSale(db(), *row, settings()) : Sale{};
        m_current = -1;
        m_entry = EntryMode::AddItem;
        m_panelOpen = false;
        m_customerPanelOpen = false;
        record().set(item, "");
        showSale();
        showCurrentLine();
        showUnpaid();
    }

    bool isSelling() const { return mode() == Mode::New; }

    /// A key of the sale in progress: it does nothing to a stored contract.
    Hook selling(std::function<void()> action)
    {
        return [this, action = std::move(action)] {
            if (isSelling())
                action();
        };
    }

    /// The sale is dropped and the last stored contract stands on the screen.
    void dropSale()
    {
        m_checkout.drop();
        const QString dropped = m_sale.header[rent::tradeno];
        m_display.clear();
        m_pointer.show(m_pointer.cursor().last());
        log(dropped, "abortbtn");
    }

    void reprintReceipts()
    {
        if (isSelling() || m_sale.header.isNew())
            return;
        checkReceiptPrinter(settings());
        printReceipts(*this, m_devices, m_sale.header[rent::tradeno]);
    }

    /// A window that edits the shown record; what it changed there goes into the sale.
    void editSale(const QString& window, const std::vector<Column>& fields)
    {
        ask(window);
        m_sale.header.copy(record(), fields);
        showSale();
    }

    /// Whatever was done in the counter window, the sale takes a fresh number.
    void resetCallNumber()
    {
        ask("snoset");
        m_sale.header.set(rent::useno, nextCallNumber(db()));
        showSale();
    }

    /// Brings the record, which the fields show, into line with the sale.
    void showSale()
    {
        for (const Column& column : m_sale.header.columns())
            record().put(column, m_sale.header.value(column));
        record()
            .put(lineCount, m_sale.shownLineCount())
            .put(quantityShown, m_sale.shownQuantity)
            .put(entryMode, entryModeCaption(m_entry))
            .put(invoiceKind, invoiceCaption(m_sale.kind))
            .put(saleMode, m_mode == SaleMode::BuyOut ? "買斷" : "租賃")
            .put(callNumber, m_sale.header[rent::useno])
            .put(rentalDays, dayCount(m_sale.header).toInt())
            // The clerk matches it against the paper in the printer; a stored sale shows its own number.
            .put(nextInvoice, isSelling() ? m_checkout.nextInvoice(m_sale) : QString());
        Rows rows;
        for (const Row& line : m_sale.lines)
            rows.push_back(Row(line)
                               .put(listedName, nameOf(line[rentitem::goodno]))
                               .put(panelTotal, lineAmountOf(line, settings())));
        if (m_list) {
            m_list->setRows(std::move(rows));
            if (m_current >= 0 && m_current < m_list->rowCount())
                m_list->setCurrent(m_current, 0);
        }
    }

    /// A sale without a customer owes nothing of its own, and shows no figure.
    void showUnpaid() { record().put(unpaid, getunpay(context(), m_sale.header[rent::ctmno])); }

    QString nameOf(const QString& code)
    {
        if (code.isEmpty())
            return {};
        const auto known = m_names.find(code);
        if (known != m_names.end())
            return known->second;
        return m_names[code] = db().lookup(goods::goodname, goods::goodno == code);
    }

    void showCurrentLine()
    {
        const bool exists = m_current >= 0 && m_current < m_sale.lines.size();
        const Row line = exists ? m_sale.lines.rows[m_current] : Row(rentitem::table);
        record()
            .put(lineName, nameOf(line[rentitem::goodno]).left(12))
            .put(lineNumber, line[rentitem::line_no])
            .put(lineQuantity, line[rentitem::rentqty]);
    }

    ShownLine shownLine(int index)
    {
        if (index < 0 || index >= m_sale.lines.size())
            return {};
        const Row& line = m_sale.lines.rows[index];
        return {nameOf(line[rentitem::goodno]), line[rentitem::rentqty], line[rentitem::saleprice],
                lineAmountOf(line, settings())};
    }

    Decimal total() const { return m_sale.header[rent::tamount]; }

    // ---- entering items

    /// Enter in the item field, the scanner's Enter, the on-screen Enter and leaving the field.
    void dispatch(bool onScreenKey)
    {
        const QString text = record()[item].trimmed();
        switch (m_entry) {
        case EntryMode::AddItem:
            if (!text.isEmpty())
                enterTyped(text);
            break;
        case EntryMode::TaxId:
            m_sale.header.set(rent::idno, cutToWidth(text, 10));
            break;
        case EntryMode::Customer:
            // Nothing typed is no customer to look up.
            if (text.isEmpty())
                break;
            if (changeCustomer(m_sale, db(), text, settings()))
                showUnpaid();
            else
                inform("無此客戶代號,請重新輸入");
            break;
        case EntryMode::Quantity:
        case EntryMode::OutQuantity:
        case EntryMode::Price:
            if (onScreenKey)
                panelStep();
            return;
        case EntryMode::StockLookUp:
            return;
        }
        record().set(item, "");
        m_entry = EntryMode::AddItem;
        showSale();
    }

    void enterTyped(const QString& code)
    {
        catchUpNumbers();
        const std::optional<int> added = addItem(m_sale, context(), code);
        totalSale(m_sale, settings());
        if (!added) {
            record().set(item, "");
            showSale();
            inform("無此貨品,請重新輸入");
            return;
        }
        m_current = *added;
        showSale();
        m_display.showLine(shownLine(m_current), total());
    }

    void touchTile(const TileItem& tile)
    {
        if (tile.code.isEmpty() || !isSelling())
            return;
        catchUpNumbers();
        const std::optional<int> added = addItem(m_sale, context(), tile.code);
        totalSale(m_sale, settings());
        m_current = added ? *added : m_sale.lines.size() - 1;
        showCurrentLine();
        showSale();
        if (!added)
            inform("無此貨品,請重新輸入");
        m_display.showTouched(shownLine(m_current), total());
        if (settings().is(pos::opensQuantityWindow, u"1"))
            openPanel();
    }

    void typeKey(const QString& digits)
    {
        const Field<QString> target = isPanelMode() ? panelInput : item;
        record().set(target, record()[target].trimmed() + digits);
    }

    /// 修改數量<F3>: the item field empty and in focus, nothing else.
    void typeItemAnew()
    {
        record().set(item, "");
        focusOn(item);
    }

    void clearKey() { record().set(isPanelMode() ? panelInput : item, ""); }

    bool isPanelMode() const
    {
        return m_entry == EntryMode::Quantity || m_entry == EntryMode::Price || m_entry == EntryMode::OutQuantity;
    }

    void lookUpItem()
    {
        const std::optional<Choice> choice = ask("goodsfmt");
        if (!choice || choice->key.trimmed().isEmpty())
            return;
        m_entry = EntryMode::AddItem;
        record().set(item, choice->key.trimmed());
        dispatch(false);
        focusOn(item);
    }

    void deleteLine()
    {
        if (m_sale.lines.empty() && m_sale.header[rent::imaxno] == 0)
            throw Refusal("未輸入明細", Refusal::Tone::Stop);
        m_current = removeLine(m_sale, m_current < 0 ? m_sale.lines.size() - 1 : m_current, settings());
        showCurrentLine();
        showSale();
        m_display.showLine(shownLine(m_current), total());
    }

    // ---- the quantity panel

    void openPanel()
    {
        if (m_current < 0 || m_current >= m_sale.lines.size())
            m_current = m_sale.lines.size() - 1;
        if (m_current < 0)
            return;
        const Row& line = m_sale.lines.rows[m_current];
        record()
            .put(panelTitle, nameOf(line[rentitem::goodno]).left(12) + "  X "
                                 + line[rentitem::rentqty].toString(settings().decimals().price))
            .put(panelQuantity, line[rentitem::rentqty])
            .put(panelPrice, line[rentitem::saleprice])
            .put(panelTotal, lineAmountOf(line, settings()))
            .put(panelOut, line[rentitem::tradeqty])
            .put(panelInput, QString())
            .put(lineNumber, line[rentitem::line_no]);
        m_panelOpen = true;
        m_entry = EntryMode::Quantity;
        refresh();
        focusOn(panelQuantity);
    }

    /// What the keypad typed for the field being entered, refused at once when the line cannot hold it.
    Decimal typedValue() const
    {
        const auto [caption, column] = m_entry == EntryMode::Price         ? std::pair("單價", &rentitem::saleprice)
                                       : m_entry == EntryMode::OutQuantity ? std::pair("出量", &rentitem::tradeqty)
                                                                           : std::pair("數量", &rentitem::rentqty);
        return typedFigure(caption, *column, record()[panelInput]);
    }

    /// A line whose quantity and price are each in range may still come to more than the sale can hold.
    void checkPanelTotal() const
    {
        const Decimal amount = (record()[panelQuantity] * record()[panelPrice]).rounded(settings().decimals().amount);
        checkWidth("總價", rent::amount, amount);
    }

    void workOutPanelTotal()
    {
        record().set(panelTotal,
                     (record()[panelQuantity] * record()[panelPrice]).rounded(settings().decimals().amount));
    }

    void panelStep()
    {
        // Nothing on the keypad sets the field to 0; 確定 is the key that keeps a figure.
        const Decimal value = typedValue();
        record().set(panelInput, "");
        switch (m_entry) {
        case EntryMode::Quantity:
            record().set(panelQuantity, value);
            m_entry = EntryMode::OutQuantity;
            break;
        case EntryMode::OutQuantity:
            record().set(panelOut, value);
            m_entry = context().changesPrices() ? EntryMode::Price : EntryMode::AddItem;
            break;
        case EntryMode::Price:
            record().set(panelPrice, value);
            m_entry = EntryMode::AddItem;
            break;
        default:
            break;
        }
        workOutPanelTotal();
        record().set(entryMode, entryModeCaption(m_entry));
    }

    void panelOk()
    {
        if (isPanelMode()) {
            const Decimal value = typedValue();
            const Field<Decimal> field = m_entry == EntryMode::Quantity ? panelQuantity
                                         : m_entry == EntryMode::Price  ? panelPrice
                                                                        : panelOut;
            if (!(value.isZero() && !record()[field].isZero()))
                record().set(field, value);
        }
        checkPanelTotal();
        m_panelOpen = false;
        const bool written =
            applyPanel(m_sale, record()[lineNumber],
                       {record()[panelQuantity], record()[panelPrice], record()[panelOut]}, settings());
        m_current = written ? m_sale.indexOfNumber(record()[lineNumber]) : (m_sale.lines.empty() ? -1 : 0);
        closePanel();
        if (written)
            m_display.showLine(shownLine(m_current), total());
    }

    void panelCancel()
    {
        m_panelOpen = false;
        if (!m_sale.lines.empty()) {
            m_sale.lines.renumber(rentitem::line_no);
            const Decimal invoiceAmount = m_sale.header[rent::taxamount];
            totalSale(m_sale, settings());
            m_sale.header.set(rent::taxamount, invoiceAmount);
        }
        closePanel();
    }

    void closePanel()
    {
        m_panelOpen = false;
        m_entry = EntryMode::AddItem;
        record().set(panelInput, "");
        showSale();
        focusOn(item);
    }

    // ---- the customer, the discount and the mode

    void setEntryMode(EntryMode mode)
    {
        m_entry = mode;
        record().set(item, "");
        showSale();
        focusOn(item);
    }

    void giveDiscountFromKeypad()
    {
        checkDiscountAllowed(m_sale, context());
        const int current = m_current < 0 ? m_sale.lines.size() - 1 : m_current;
        const std::optional<Choice> choice = ask("disadd");
        if (!choice)
            return;
        const Decimal value = choice->row[panelPrice];
        if (value.isZero())
            return;
        giveDiscount(m_sale, current, DiscountKind(choice->row[cardType]), value, settings());
        showSale();
        m_display.showLine(shownLine(current), total());
        setEntryMode(EntryMode::AddItem);
    }

    void switchMode()
    {
        m_mode = m_mode == SaleMode::Rental ? SaleMode::BuyOut : SaleMode::Rental;
        m_sale.mode = m_mode;
        showSale();
    }

    void pickCashier()
    {
        const std::optional<Choice> choice = ask("seeksales", {.arguments = {QString()}});
        if (choice && !choice->key.trimmed().isEmpty())
            m_sale.header.set(rent::salesno, choice->key.trimmed());
        showSale();
        focusOn(item);
    }

    QString customer() const { return padToWidth(m_sale.header[rent::ctmno], 10); }

    // ---- the customer panel

    CustomerClues clues() const
    {
        return {record()[clueCode],  record()[clueName],   record()[clueContact],
                record()[cluePhone], record()[clueMobile], record()[clueAddress]};
    }

    void openCustomerPanel()
    {
        m_customerPanelOpen = true;
        refresh();
        focusOn(clueCode);
    }

    void resetCustomerPanel()
    {
        for (const Field<QString>& field : {clueCode, clueName, clueContact, cluePhone, clueMobile, clueAddress})
            record().set(field, "");
    }

    void closeCustomerPanel()
    {
        resetCustomerPanel();
        m_customerPanelOpen = false;
        setEntryMode(EntryMode::AddItem);
    }

    /// Empties the panel and says so when nobody matches.
    Row foundCustomer(Matching matching)
    {
        std::optional<Row> found = findCustomer(db(), clues(), matching);
        if (!found) {
            resetCustomerPanel();
            focusOn(clueCode);
            throw Refusal("查無此客戶");
        }
        return std::move(*found);
    }

    void takeCustomer()
    {
        const Row customer = foundCustomer(Matching::Beginning);
        m_sale.header.set(rent::ctmno, customer[ctm::ctmno]).set(rent::addresss, record()[clueAddress].trimmed());
        showUnpaid();
        closeCustomerPanel();
    }

    void fillFromCustomer()
    {
        const Row customer = foundCustomer(Matching::Whole);
        record()
            .set(clueCode, customer[ctm::ctmno])
            .set(clueName, customer[ctm::ctmname])
            .set(clueContact, customer[ctm::attention])
            .set(cluePhone, customer[ctm::tel1])
            .set(clueMobile, customer[ctm::mobtel])
            .set(clueAddress, customer[ctm::addressc]);
        focusOn(clueCode);
    }

    void addCustomer()
    {
        try {
            quickAddCustomer(db(), clues(), context().today());
        } catch (const Refusal&) {
            throw;
        } catch (const Error& error) {
            closeCustomerPanel();
            warn("轉入失敗,請重存!", error.message());
            return;
        }
        m_sale.header.set(rent::addresss, record()[clueAddress].trimmed());
        closeCustomerPanel();
        inform("新增客戶基本資料成功");
    }

    void startKeyboard()
    {
        focusOn(clueMobile);
        // Run as a program with its arguments, never through a shell.
        QStringList command = QProcess::splitCommand(settings().value(setting::onScreenKeyboard));
        if (!command.isEmpty())
            QProcess::startDetached(command.takeFirst(), command);
    }

    // ---- the shift

    void changeShift()
    {
        const std::optional<Choice> answer = ask("class2");
        const QString user = answer ? answer->key.trimmed() : QString();
        // As typed: a code the shift table does not hold is the till's shift all the same.
        const QString shift =
            answer && answer->row.has(StaffKeypad::Shift) ? answer->row.value(StaffKeypad::Shift).text() : QString();
        QString& tillShift = context().tillShift;
        if (user.isEmpty() || shift.trimmed().isEmpty()) {
            inform("請輸入正確的登入資訊或班別有誤,無法換班");
        } else {
            m_sale.header.set(rent::salesno, user);
            tillShift = shift;
        }
        m_sale.header.set(rent::schno, tillShift);
        showSale();
    }

    // ---- held sales

    void holdCurrent()
    {
        if (heldAfterAll())
            return;
        QString key;
        try {
            holdSaleUnder(db(), m_sale, key);
        } catch (const Refusal&) {
            showSale();
            throw;
        } catch (const Error& error) {
            // Cut off at its commit, the hold may be in the books all the same: the next action looks.
            m_unsureHold = key;
            warn("存檔不成功,請重存!", error.message());
            return;
        }
        startSale();
    }

    /// After a hold whose outcome the till did not learn: whether the books hold the sale, which the cashier is
    /// told, and which then leaves the till rather than be held or stored a second time.
    bool heldAfterAll()
    {
        if (m_unsureHold.isEmpty())
            return false;
        const bool held = db().exists(trent::tradeno, m_unsureHold);
        m_unsureHold.clear();
        if (!held)
            return false;
        inform("交易已保留");
        startSale();
        return true;
    }

    void recallHeld()
    {
        const Rows held = heldSales(db());
        if (held.empty())
            throw Refusal("查無保留資料");
        const std::optional<Choice> choice = ask("lookrentstatus", {.rows = held});
        if (!choice || choice->key.isEmpty())
            return;
        try {
            if (!recallSale(context(), choice->key, m_sale))
                return;
        } catch (const Refusal&) {
            throw;
        } catch (const Error& error) {
            warn("存檔不成功,請重存!", error.message());
            return;
        }
        m_sale.header.set(rent::tradeno, previewContractNumber(context(), m_sale.header[rent::datadate]));
        m_current = m_sale.lines.size() - 1;
        showSale();
        // The customer came with the sale, so the balance shown must too.
        showUnpaid();
    }

    // ---- checkout

    void checkout()
    {
        if (heldAfterAll())
            return;
        catchUpNumbers();
        if (!m_checkout.run(m_sale))
            return;
        // Only a stored sale takes the till back to rentals.
        m_mode = SaleMode::Rental;
        startSale();
    }

    void opened() override
    {
        // The till takes the whole display; the main window's bars come back as it closes.
        setWindowState(windowState() | Qt::WindowFullScreen);
        // Whatever it shows or hides, the till keeps the display's size: a window grown past the display loses its
        // bottom keys and, with the window manager, its place. The least size set while the form was still whole
        // goes too.
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
        setMinimumSize(0, 0);
        // It opens all the same, for the look-ups; the checkout refuses.
        guarded([this] { checkTillStore(db(), settings().get(pos::frontDeskStore)); });
        m_checkout.start();
    }

    void leaveScreen()
    {
        m_checkout.close();
        m_display.clear();
        m_display.releasePort();
        dismiss();
    }

    void closeRequested() override { leaveScreen(); }

    // ---- building

    Command key(const QString& caption, Hook action, char letter = 0)
    {
        Command command = scmdbtn(caption, std::move(action));
        if (letter)
            command.key(letter);
        return command;
    }

    Button* addKey(QGridLayout* layout, Command command, int row, int column, int columns = 1, int rows = 1)
    {
        auto* button = new Button(*this, std::move(command));
        button->setMinimumSize(48, KeyHeight);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button, row, column, rows, columns);
        return button;
    }

    QWidget* built(const Item& item) { return item.build(*this); }

    void buildBody()
    {
        const auto readOnly = [](const QString& caption, const Column& column) {
            return getkey(caption, column).readOnly();
        };
        // clang-format off
        // Five to a line, so that the customer's name and the delivery address are read whole at 1024 pixels.
        QWidget* header = built(Card(Form{
            readOnly("租賃單號", rent::tradeno).width(10), readOnly("下單日期", rent::datadate),
                readOnly("下單時間", rent::tradetime), readOnly("序號", rent::useno).width(6),
                readOnly("收銀人員", rent::salesno).width(8), br,
            readOnly("客戶代號", rent::ctmno).width(10), shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, rent::ctmno).width(30),
                readOnly("統一編號", rent::idno).width(8), shown("目前未收", unpaid, [](const Row& shown) {
                    return isBlank(shown[rent::ctmno]) || !shown.has(unpaid) ? Value(QString()) : Value(shown[unpaid]); }).mask(Mask::Amount).width(8),
                readOnly("班別", rent::schno).width(6), br,
            shown("電話", ctm::tel1).by(ctm::ctmno, rent::ctmno).width(10),
                shown("行動", ctm::mobtel).by(ctm::ctmno, rent::ctmno).width(10),
                shown("聯  絡  人", ctm::attention).by(ctm::ctmno, rent::ctmno).width(8),
                readOnly("庫別", rent::stno).width(8), readOnly("租用天數", rentalDays).width(6), br,
            readOnly("送貨地址", rent::addresss).width(30).span(3),
                readOnly("租用起日", rent::brdate), readOnly("租用止日", rent::erdate)}));
        // clang-format on
        // The form shares its room evenly between its fields; the name's column takes two shares.
        if (auto* fields = header->findChild<QGridLayout*>())
            fields->setColumnStretch(3, 2);

        m_list = new RowList(*this,
                             {{"項次", rentitem::line_no},
                              getkey("品項名稱", listedName).width(12),
                              getkey("計價數量", rentitem::rentqty).mask(Mask::Quantity).width(6),
                              getkey("單位", rentitem::unitp).width(4),
                              getkey("單價", rentitem::saleprice).mask(Mask::Price).width(8),
                              getkey("總價", panelTotal).mask(Mask::Amount).width(8),
                              getkey("出庫量", rentitem::tradeqty).mask(Mask::Quantity).width(5)},
                             8);
        // On the press, and the item field left first: what it enters, and the list it rebuilds before the
        // release, must not take the place of the line touched.
        QObject::connect(m_list, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
            perform([&] {
                const int touched = index.row();
                const int column = index.column();
                // The panel goes as by its 取消, without writing, whatever its fields hold.
                if (m_panelOpen)
                    closePanel();
                else if (!leaveInput())
                    return;
                if (touched >= m_sale.lines.size())
                    return;
                m_current = touched;
                m_list->setCurrent(m_current, column);
            });
        });

        // clang-format off
        QWidget* totals = built(Form{
            // Twelve characters of the name, and the line's number and quantity beside it, take the whole line: in
            // a column of their own they would widen the form past its room at 1024 pixels.
            Strip{readOnly("品名", lineName).width(24), readOnly("項次", lineNumber).decimals(0).width(4),
                  readOnly("X", lineQuantity).mask(Mask::Quantity).width(6)}.span(3), br,
            readOnly("項目:", lineCount).width(4), readOnly("總數:", quantityShown).mask(Mask::Quantity).width(6),
                readOnly("稅　　別", invoiceKind), br,
            readOnly("小計金額", rent::amount).mask(Mask::Amount).width(10),
                readOnly("稅　　金", rent::tax).mask(Mask::Amount).width(8),
                readOnly("TOTAL:", rent::tamount).mask(Mask::Amount).width(10), br,
            readOnly("發票號碼", rent::recpno).width(10), readOnly("下張發票", nextInvoice).width(10),
                readOnly("", callNumber).width(6).visible(settings().is(pos::callNumbers, u"1"))});
        QWidget* entry = built(Form{
            readOnly("輸入模式", entryMode),
            getkey("品號條碼", item).width(20).onKey(Qt::Key_Return, [this] { dispatch(false); })
                .onLeave([this] { dispatch(false); }).span(2),
            scmdbtn("修改數量<F3>", [this] { typeItemAnew(); }).skipsChecks().whileEditing().named("anewbtn")});
        QWidget* panel = built(Card("數量修改", Form{
            readOnly("", panelTitle).span(3), br,
            getkey("數量:", panelQuantity).mask(Mask::Quantity)
                .onEnter([this] { m_entry = EntryMode::Quantity; record().set(entryMode, entryModeCaption(m_entry)); })
                .onLeave([this] { workOutPanelTotal(); }),
            getkey("單價:", panelPrice).mask(Mask::Price).enabledWhen([this] { return context().changesPrices(); })
                .onEnter([this] { m_entry = EntryMode::Price; record().set(entryMode, entryModeCaption(m_entry)); })
                .onLeave([this] { workOutPanelTotal(); }),
            readOnly("總價:", panelTotal).mask(Mask::Amount), br,
            getkey("出量:", panelOut).mask(Mask::Quantity)
                .onEnter([this] { m_entry = EntryMode::OutQuantity; record().set(entryMode, entryModeCaption(m_entry)); }),
            readOnly("輸入:", panelInput), Strip{scmdbtn("取消", [this] { panelCancel(); }).key('S').skipsChecks(),
                                                  scmdbtn("確定", [this] { panelOk(); }).key('R')}}));
        // clang-format on
        // Tab from the item field lands on the key, which sends the focus back for the next code.
        if (auto* anew = entry->findChild<QAbstractButton*>("anewbtn"))
            new OnFocus(anew, [this] { perform([this] { typeItemAnew(); }); });
        onRefresh([this, panel] { panel->setVisible(m_panelOpen); });
        // clang-format off
        QWidget* customers = built(Card("客戶查詢", Stack{Form{
            getkey("客戶代號", clueCode).search("seekctm"), getkey("客戶名稱 ", clueName).width(16), br,
            getkey("聯絡人", clueContact), getkey("電　　話", cluePhone), br,
            getkey("手　機", clueMobile), getkey("送貨地址", clueAddress).width(16)},
            Strip{scmdbtn("確定", [this] { takeCustomer(); }).key('V').named("takebtn"), scmdbtn("代入", [this] { fillFromCustomer(); }),
                  scmdbtn("新增", [this] { addCustomer(); }).key('T'),
                  scmdbtn("重置", [this] { resetCustomerPanel(); focusOn(clueCode); }).key('U'),
                  scmdbtn("取消", [this] { closeCustomerPanel(); }).key('W').skipsChecks().named("dropbtn"),
                  scmdbtn("客戶檔", [this] { ask("ctm", {.cell = Cell{3, 4}}); }).opens("ctm"),
                  scmdbtn({}, [this] { startKeyboard(); }).icon("input-keyboard").tip("呼叫螢幕鍵盤")
                      .visible(!settings().value(setting::onScreenKeyboard).trimmed().isEmpty())}}));
        // clang-format on
        onRefresh([this, customers] { customers->setVisible(m_customerPanelOpen); });
        // An open panel takes the totals' room, so that the keys below keep theirs on a display of 768 lines.
        onRefresh([this, totals] { totals->setVisible(!m_panelOpen && !m_customerPanelOpen); });
        // Keys for a finger.
        for (QWidget* card : {panel, customers})
            for (Button* button : card->findChildren<Button*>())
                button->setMinimumHeight(KeyHeight);

        auto* keypad = new QWidget;
        auto* keys = new QGridLayout(keypad);
        keys->setContentsMargins(0, 0, 0, 0);
        keys->setSpacing(4);
        const char* digits[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3"};
        for (int index = 0; index < 9; ++index) {
            const QString digit = digits[index];
            addKey(keys, scmdbtn(digit, [this, digit] { typeKey(digit); }).skipsChecks().whileEditing(), index / 3,
                   index % 3);
        }
        addKey(keys, scmdbtn("0", [this] { typeKey("0"); }).skipsChecks().whileEditing(), 3, 0);
        addKey(keys, scmdbtn("00", [this] { typeKey("00"); }).skipsChecks().whileEditing(), 3, 1);
        addKey(keys, scmdbtn("清除", [this] { clearKey(); }).skipsChecks().tip("清除輸入").whileEditing(), 3, 2);
        addKey(keys, scmdbtn("Enter", [this] { dispatch(true); }).skipsChecks().tip("確認輸入").whileEditing(), 0, 3, 1,
               3);
        // The drawer by the digits, as on a till.
        addKey(keys,
               key(
                   "錢櫃", [this] { openDrawer(settings(), m_devices, context().trace); }, 'B'),
               3, 3);

        auto* left = new QWidget;
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        leftLayout->addWidget(m_list, 1);
        leftLayout->addWidget(totals);
        leftLayout->addWidget(panel);
        leftLayout->addWidget(customers);
        leftLayout->addWidget(entry);
        leftLayout->addWidget(keypad);
        // The lines are read whole, without a bar to scroll them sideways, on the smallest display too.
        left->setMinimumWidth(m_list->sizeHint().width());

        auto* right = new QWidget;
        auto* rightLayout = new QVBoxLayout(right);
        rightLayout->setContentsMargins(0, 0, 0, 0);
        rightLayout->addWidget(buildPages());
        rightLayout->addWidget(buildTiles(), 1);
        rightLayout->addWidget(buildCommands());

        m_clock = new QLabel;
        m_clock->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* ticks = new QTimer(this);
        QObject::connect(ticks, &QTimer::timeout, this, [this] { showClock(); });
        ticks->start(1000);
        showClock();

        auto* title = new QLabel(windowTitle());
        QFont big = TouchKey::scaled(title->font(), 1.4);
        big.setBold(true);
        title->setFont(big);
        // The title over the clock leaves the bars room at 1024 pixels.
        auto* heading = new QVBoxLayout;
        heading->addWidget(title);
        heading->addWidget(m_clock);
        auto* top = new QHBoxLayout;
        top->addLayout(heading);
        top->addWidget(buildBars(), 1);

        auto* grid = new QGridLayout;
        grid->addWidget(header, 1, 0, 1, 2);
        grid->addWidget(left, 2, 0);
        grid->addWidget(right, 2, 1);
        // Last among the children, so that whoever looks a key up by a caption that the bars share with the till's
        // own keys ("新增", "離開") finds the till's key first.
        grid->addLayout(top, 0, 0, 1, 2);
        grid->setColumnStretch(0, 4);
        grid->setColumnStretch(1, 5);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setVerticalSpacing(4);
        grid->setRowStretch(2, 1);
        auto* root = new QWidget;
        root->setLayout(grid);
        setBody(Item(root));
    }

    /// The record's command bar and pointer, as every record screen has them. During a sale only save, which is the
    /// checkout, and undo are open; between sales the bars browse the stored front-desk contracts one at a time.
    QWidget* buildBars()
    {
        // clang-format off
        BarParts bar = recordCommandBar({.add = [this] { startSale(); },
                                         .search = [this] { m_pointer.goTo(rent::tradeno, ask("rentsfmt")); },
                                         .close = [this] { leaveScreen(); },
                                         .save = [this] { checkout(); },
                                         .undo = [this] { dropSale(); },
                                         .queryWindow = "rentsfmt",
                                         .printsItself = true});
        // clang-format on
        for (auto& part : bar) {
            Command* command = std::get_if<Command>(&part);
            if (!command)
                continue;
            // The till takes no rights from its menu cell: its bars are open to every user.
            command->options.right.reset();
            // While a panel is open its own keys hold the letters S and U.
            if (command->options.name == "savebtn" || command->options.name == "abortbtn")
                command->enabledWhen([this] { return !m_panelOpen && !m_customerPanelOpen; });
        }
        bar.emplace_back(br);
        for (auto& button :
             m_pointer.buttons([this](RecordPointer::Move step) { m_pointer.move(step, m_sale.header); }))
            bar.push_back(std::move(button));
        return built(Bar(bar));
    }

    QWidget* buildPages()
    {
        auto* bar = new QWidget;
        auto* layout = new QGridLayout(bar);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        for (int group = 0; group < GroupsPerPage; ++group) {
            m_groupKeys[group] = addKey(layout,
                                        scmdbtn(QString("群組%1").arg(group + 1), [this, group] { showGroup(group); })
                                            .enabledWhen([this, group] { return group < int(m_pages.page().size()); }),
                                        0, group);
        }
        const auto paging = [this](const char* tip, const char* icon, std::function<void()> move) {
            return scmdbtn({},
                           [this, move] {
                               move();
                               showGroup(0);
                           })
                .icon(icon)
                .tip(tip);
        };
        Button* first = addKey(layout, paging("第一頁", "go-first", [this] { m_pages.first(); }), 0, 3);
        Button* previous = addKey(layout,
                                  paging("上一頁", "go-previous",
                                         [this] {
                                             if (!m_pages.previous())
                                                 inform("已為最前頁");
                                         }),
                                  0, 4);
        Button* next = addKey(layout,
                              paging("下一頁", "go-next",
                                     [this] {
                                         if (!m_pages.next())
                                             inform("已為最後一頁");
                                     }),
                              0, 5);
        Button* last = addKey(layout, paging("最後頁", "go-last", [this] { m_pages.last(); }), 0, 6);
        for (Button* button : {first, previous, next, last})
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        return bar;
    }

    QWidget* buildTiles()
    {
        auto* tiles = new QWidget;
        auto* layout = new QGridLayout(tiles);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        for (int index = 0; index < TilesPerGroup; ++index) {
            auto* tile = new RentalTile(*this, [this, index] { touchTile(m_tiles[index]->item()); });
            m_tiles[index] = tile;
            // A tile shows its item only while it can add it to a sale.
            onRefresh([this, tile] { tile->setEnabled(isSelling() && !tile->item().code.trimmed().isEmpty()); });
            // Six to a row: the page's three rows of tiles stay above the keys at 768 lines.
            layout->addWidget(tile, index / 6, index % 6);
        }
        return tiles;
    }

    QWidget* buildCommands()
    {
        auto* commands = new QWidget;
        auto* layout = new QGridLayout(commands);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        const bool adjustable = QFile::exists(context().home.path("sysinit.set"));
        // clang-format off
        const std::vector<std::vector<Command>> rows = {
            {key("查詢商品", [this] { lookUpItem(); }, 'G').opens("goodsfmt").whileEditing(),
             key("數量修改", [this] { openPanel(); }, 'Q').whileEditing(),
             key("刪除明細", [this] { deleteLine(); }, 'D').whileEditing(),
             key("折扣", [this] { giveDiscountFromKeypad(); }, 'K').opens("disadd").whileEditing(),
             key("租賃", [this] { switchMode(); }, 'M').named("modebtn").whileEditing(),
             key("收銀人員", [this] { pickCashier(); }, 'E').opens("seeksales").whileEditing()},
            {key("客戶修改", [this] { setEntryMode(EntryMode::Customer); }, 'C').whileEditing(),
             key("統一編號", [this] { setEntryMode(EntryMode::TaxId); }, 'I').whileEditing(),
             key("客戶資料", [this] { ask("ctm", {.arguments = {customer()}, .cell = Cell{3, 4}}); }, 'N').opens("ctm"),
             key("租賃記錄", [this] { ask("rentlist", {.arguments = {customer()}}); }, '1').opens("rentlist"),
             key("收款沖帳", [this] { ask("recashin", {.arguments = {QString(), customer()}, .cell = Cell{5, 3}}); }, 'Y')
                 .opens("recashin"),
             key("客戶查詢", [this] { openCustomerPanel(); }, 'F').whileEditing()},
            {key("客戶歷史", [this] { showHistory(); }).opens("lookrenth"),
             key("出庫", [this] { ask("outptran", {.arguments = {customer()}}); }).opens("outptran"),
             key("歸還", [this] { ask("retotran", {.arguments = {customer()}}); }).opens("retotran"),
             key("預查庫存", [this] { lookAhead(); }).opens("gqtysr").whileEditing(),
             key("查詢庫存", [this] { lookUpStock(); }).opens("lookgqty"),
             key("租期設定", [this] { editSale("rsetdate", {rent::brdate, rent::erdate}); }).opens("rsetdate").whileEditing()},
            {key("備註說明", [this] { editSale("rentremark", {rent::remark}); }).opens("rentremark").whileEditing(),
             key("換班", [this] { changeShift(); }, 'J').opens("class2").whileEditing(),
             key("打卡", [this] { ask("punch"); }).opens("punch"),
             key("叫號設定", [this] { resetCallNumber(); }).opens("snoset").whileEditing(),
             key("發票管理", [this] { manageInvoices(); }).opens("recpall"),
             key("發票作廢", [this] { voidInvoice(); }).opens("badrecp")},
            {key("保留交易", [this] { holdCurrent(); }, 'H').whileEditing(),
             key("取回交易", [this] { recallHeld(); }, 'Z').opens("lookrentstatus").whileEditing(),
             key("取消交易", [this] { startSale(); }, 'X'),
             key("結帳", [this] { checkout(); }, 'P').whileEditing(),
             key("收據列印", [this] { reprintReceipts(); }, 'T').tip("補印收據").named("receiptbtn").whileBrowsing()
                 .enabledWhen([this] { return !m_sale.header.isNew(); }),
             key("離開", [this] { leaveScreen(); }, '0').skipsChecks(),
             scmdbtn({}, [this] { editOwnProgram(); }).icon("configure").tip("調整").named("adjustbtn").visible(adjustable)},
        };
        // clang-format on
        for (int row = 0; row < int(rows.size()); ++row) {
            for (int column = 0; column < int(rows[row].size()); ++column)
                addKey(layout, rows[row][column], row, column);
        }
        onRefresh([this] {
            if (auto* mode = findChild<Button*>("modebtn"))
                mode->setCaption(m_mode == SaleMode::BuyOut ? "買斷" : "租賃");
        });
        return commands;
    }

    /// The look-ahead adds lines to the sale and raises its line counter on the record.
    void lookAhead()
    {
        ask("gqtysr");
        m_sale.header.set(rent::imaxno, record()[rent::imaxno]);
        totalSale(m_sale, settings());
        m_current = m_sale.lines.size() - 1;
        showSale();
        m_display.showLine(shownLine(m_current), total());
    }

    /// The entry mode says so while the stock window is open.
    void lookUpStock()
    {
        m_entry = EntryMode::StockLookUp;
        showSale();
        refresh();
        ask("lookgqty", {.arguments = {m_sale.header[rent::stno]}});
        m_entry = EntryMode::AddItem;
        showSale();
        focusOn(item);
    }

    void showHistory()
    {
        if (!db().exists(from(rentitem::table).where(rentitem::ctmno == m_sale.header[rent::ctmno])))
            throw Refusal("目前尚無歷史資料");
        ask("lookrenth", {.rows = rentalHistory(m_sale.header[rent::ctmno])});
    }

    /// A roll registered or switched there is the roll of the next number at once.
    void manageInvoices()
    {
        ask("recpall", {.arguments = {invoiceCaption(m_sale.kind)}});
        showSale();
    }

    void voidInvoice()
    {
        if (m_sale.hasItems())
            throw Refusal("有消費明細,故不可做作廢");
        ask("badrecp");
    }

    void bindKeys()
    {
        bindKey(Qt::Key_F3, selling([this] { openPanel(); }));
        bindKey(Qt::Key_F4, [this] { startSale(); });
        bindKey(Qt::Key_F5, selling([this] { checkout(); }));
        bindKey(Qt::Key_F6, [this] { m_list->setFocus(); });
        bindKey(Qt::Key_F7, [this] { focusOn(item); });
        bindKey(Qt::Key_F8, selling([this] { deleteLine(); }));
        bindKey(Qt::Key_F9, selling([this] { holdCurrent(); }));
        bindKey(Qt::Key_F10, selling([this] {
                    if (canOpen("lookrentstatus"))
                        recallHeld();
                }));
    }

    void showGroup(int group)
    {
        const std::vector<TileItem> items = m_pages.tilesOf(group);
        for (int index = 0; index < TilesPerGroup; ++index)
            m_tiles[index]->setItem(index < int(items.size()) ? items[index] : TileItem{}, settings().decimals().price);
        for (int index = 0; index < GroupsPerPage; ++index) {
            const bool exists = index < int(m_pages.page().size());
            m_groupKeys[index]->setCaption(exists ? m_pages.page()[index][posgset::thname].trimmed() : QString());
        }
        refresh();
    }

    void showClock() { m_clock->setText("時間: " + context().clock().toString("HH:mm:ss")); }

    void takeFocus() override { focusOn(item); }

    SerialTill m_devices;
    CustomerDisplay m_display;
    /// The key of the last hold, which failed perhaps after its commit reached the books.
    QString m_unsureHold;
    /// The sale on the till has no contract or call number yet, as the database could not give them.
    bool m_unnumbered = false;
    CashierCheckout m_checkout{*this, m_devices, m_display, [this](const QString& code) { return nameOf(code); },
                               [this] { showSale(); }};
    GoodsPages m_pages;
    RecordPointer m_pointer;
    Sale m_sale;
    /// The mode key's caption: it outlives new, cancelled, held and recalled sales until a sale is stored.
    SaleMode m_mode = SaleMode::Rental;
    int m_current = -1;
    EntryMode m_entry = EntryMode::AddItem;
    bool m_panelOpen = false;
    bool m_customerPanelOpen = false;
    std::map<QString, QString> m_names;
    RowList* m_list = nullptr;
    QLabel* m_clock = nullptr;
    std::array<RentalTile*, TilesPerGroup> m_tiles{};
    std::array<Button*, GroupsPerPage> m_groupKeys{};
};

} // namespace

void registerCashier(Registry& registry)
{
    registry.add<CashierScreen>("output4").modal();
}

} // namespace kevra
