/*
 * Fills a database with the master data of the sample company, then with cheques that refer to it.
 * writeMasters goes from code tables and address book to staff, customers, suppliers and items, in
 * that order because later rows take codes from earlier ones, and returns rows for writeCheques
 * and the front desk to draw on. Inventor makes up names and numbers with the Clerk's random
 * generator, so each draw moves on the state that later ones depend on. Cheques use no chance:
 * their dates, amounts and fates follow from a running count.
 */
#include "sample/masters.h"

#include "cheques/rules/cheque_book.h"
#include "maintenance/rules/rights_rows.h"
#include "schema/tables.h"

namespace kevra {

namespace {

// An entry of the catalogue range, which writeMasters turns into several items by varying model
// and price.
struct Equipment {
    // Index into Kinds, whose code begins the item number.
    int kind;
    const char* name;
    const char* unit;
    // The lowest daily price; writeMasters only adds to it.
    int dailyRate;
};

// clang-format off
constexpr const char* Kinds[][2] = {{"PW", "動力設備"}, {"CN", "營建機具"}, {"LF", "高空作業"}, {"EV", "活動器材"}};
// writeMasters goes round these 15 entries, so 20 items hold the first five twice.
constexpr Equipment Range[] = {
    {0, "靜音柴油發電機", "台", 2400}, {0, "汽油發電機", "台", 700}, {0, "空氣壓縮機", "台", 1200}, {0, "照明燈塔", "座", 1500},
    {1, "電動破碎機", "支", 600}, {1, "夯土機", "台", 900}, {1, "沉水抽水機", "台", 350}, {1, "雷射水平儀", "組", 400},
    {2, "剪刀式高空作業車", "台", 2800}, {2, "鋁合金施工架", "組", 500}, {2, "手搖升降機", "台", 800},
    {3, "歐式帳篷", "頂", 450}, {3, "主動式喇叭", "對", 1000}, {3, "雷射投影機", "台", 1800}, {3, "水冷扇", "台", 550}};
// City, district, postal code, area, and the telephone area code with the first digit of its local numbers.
constexpr const char* Places[][5] = {
    {"台北市", "內湖區", "114", "N", "02-2"}, {"台北市", "中山區", "104", "N", "02-2"},
    {"新北市", "板橋區", "220", "N", "02-2"}, {"新北市", "新莊區", "242", "N", "02-8"},
    {"桃園市", "中壢區", "320", "N", "03-4"}, {"台中市", "西屯區", "407", "C", "04-2"},
    {"台中市", "南屯區", "408", "C", "04-2"}, {"台南市", "永康區", "710", "S", "06-2"},
    {"高雄市", "前鎮區", "806", "S", "07-8"}};
/// Domains kept for examples, so that a batch mail tried on the sample company reaches nobody.
constexpr const char* MailHosts[] = {"example.com", "example.net", "example.org", "mail.example.com"};
// writeAddressBook puts every road under every district, so one more road adds nine rows.
constexpr const char* Roads[] = {"中山路", "中正路", "民權路", "成功路", "復興路", "文化路", "工業一路"};
// The ending of the firm's name, then the customer kind. The kind has to match a code that
// writeCodeTables saves in ckind, and the first two characters of the ending go into the short
// name.
constexpr const char* Trades[][2] = {
    {"營造股份有限公司", "營造業"}, {"工程有限公司", "營造業"}, {"水電行", "水電業"}, {"機電股份有限公司", "水電業"},
    {"活動整合有限公司", "活動公關"}, {"室內裝修有限公司", "裝潢業"}};
// clang-format on

/// Rows of texts for these fields, numbered where the table numbers its rows.
void insert(Database& database, const std::vector<Column>& fields, const std::vector<QList<Value>>& rows)
{
    // The table is that of the first field, so the list must not be empty and its fields must
    // share one table. Each row needs a value for every field, in the same order.
    const Table& table = *fields.front().table;
    for (int number = 0; const QList<Value>& values : rows) {
        Row row(table);
        ++number;
        // The count starts at 1 in each call and goes into whichever of these columns the table
        // has. The fields are set afterwards, so a value given for such a column would win.
        for (const char* counted : {"line_no", "pkno"}) {
            if (const Column* column = table.column(counted))
                row.setValue(*column, number);
        }
        for (int index = 0; const Column& field : fields)
            row.setValue(field, values[index++]);
        database.save(row);
    }
}

// Later rows use these codes: the front desk sells from store TP, customers take departments 01
// and 02, grades A and B and areas N, C and S, and writeCheques works with account A01. Change a
// code here and its uses together.
void writeCodeTables(Database& database)
{
    // clang-format off
    insert(database, {stock::stno, stock::stname}, {{"TP", "台北倉"}, {"TC", "台中倉"}});
    insert(database, {dept::deptno, dept::deptname}, {{"01", "業務一部"}, {"02", "業務二部"}});
    insert(database, {currency::curtype, currency::curname, currency::exrate}, {{"NTD", "新台幣", 1}, {"USD", "美金", 31.5_d}});
    insert(database, {tkind::tkindno, tkind::tkindname}, {{"S", "短期租賃"}, {"L", "月租"}});
    insert(database, {gunit::unit}, {{"天"}, {"週"}, {"月"}});
    insert(database, {ckind::ckindno}, {{"營造業"}, {"水電業"}, {"活動公關"}, {"裝潢業"}});
    insert(database, {ctmgrade::gradeno, ctmgrade::gradename}, {{"A", "重要客戶"}, {"B", "一般客戶"}});
    insert(database, {ctmarea::areano, ctmarea::areaname}, {{"N", "北區"}, {"C", "中區"}, {"S", "南區"}});
    insert(database, {costi::itemno, costi::itemname}, {{"6100", "房租支出"}, {"6200", "水電費"}, {"4200", "維修收入"}});
    // The 2 equals the number of phrases saved next under the same key.
    insert(database, {phmst::phmstno, phmst::imaxno}, {{"共用片語", 2}});
    insert(database, {phrase::phmstno, phrase::phrasename}, {{"共用片語", "送達前請先電話聯絡"}, {"共用片語", "歸還時請加滿油料"}});
    insert(database, {tbank::bankno, tbank::bankname},
           {{"004", "臺灣銀行"}, {"005", "臺灣土地銀行"}, {"006", "合作金庫商業銀行"}, {"007", "第一商業銀行"},
            {"008", "華南商業銀行"}, {"009", "彰化商業銀行"}, {"012", "台北富邦商業銀行"}, {"013", "國泰世華商業銀行"},
            {"017", "兆豐國際商業銀行"}, {"050", "臺灣中小企業銀行"}, {"700", "中華郵政"}, {"808", "玉山商業銀行"},
            {"812", "台新國際商業銀行"}, {"822", "中國信託商業銀行"}});
    insert(database, {account::accno, account::accname, account::baabbr, account::bkaccno, account::kindno, account::curtype, account::exrate},
           {{"A01", "第一商業銀行內湖分行", "一銀內湖", "162-10-012345", "支存", "NTD", 1},
            {"A02", "玉山商業銀行板橋分行", "玉山板橋", "0512-940-001234", "活存", "NTD", 1}});
    // clang-format on
    std::vector<QList<Value>> kinds;
    // These codes also begin the item numbers and fill each item's kindno, so both come from the
    // one list.
    for (const auto& [code, name] : Kinds)
        kinds.push_back({code, name});
    insert(database, {kind::kindno, kind::kindname}, kinds);
}

void writeAddressBook(Database& database)
{
    // One serial runs through cities, districts and roads alike. The first city gets 000001, its
    // first district 000002 and that district's seven roads 000003 to 000009.
    int serial = 0;
    // Returns the new row's number, which becomes the parent of the rows beneath it.
    const auto add = [&](const QString& parent, const char* name, const char* postalCode) {
        const QString number = QString("%1").arg(++serial, 6, 10, QChar(u'0'));
        insert(database, {addr::serno, addr::fatherno, addr::name, addr::areano}, {{number, parent, name, postalCode}});
        return number;
    };
    std::map<QString, QString> cities;
    for (const auto& [city, district, postalCode, area, telephone] : Places) {
        // Places names a city once for each of its districts, but it is saved only the first time,
        // with an empty parent. Later districts find its number in the map.
        if (!cities.contains(city))
            cities[city] = add({}, city, "");
        const QString parent = add(cities[city], district, postalCode);
        for (const char* road : Roads)
            add(parent, road, postalCode);
    }
}

// Makes up texts from the Clerk's random generator, so the same seed and the same order of calls
// give the same texts. It keeps a reference, so the Clerk must outlive it.
class Inventor {
public:
    explicit Inventor(Clerk& clerk) : m_clerk(clerk) {}

    // Draws with repeats, and a count of 0 gives an empty text. The choice must not be empty, and
    // each of its characters must fit one QChar, since oneOf picks by QChar.
    QString letters(const QString& choice, int count)
    {
        QString text;
        while (count-- > 0)
            text += m_clerk.oneOf(choice);
        return text;
    }
    QString digits(int count) { return letters("0123456789", count); }
    QString person()
    {
        // A surname of one character and a given name of two.
        return letters("陳林黃張李王吳劉蔡楊許鄭", 1) + letters("志俊家雅淑建怡冠宗佩", 1)
               + letters("明豪偉婷芬宏君廷翰玲", 1);
    }
    QString firm()
    {
        // 16 first and 16 second characters allow 256 names, so a long list may hold the same name
        // twice; the customer or supplier number tells them apart.
        return letters("宏大永新達昇建台東聯泰豐祥鼎立全", 1) + letters("興盛昌隆益順安和發成邦業信揚群陽", 1);
    }
    /// Taipei's numbers have eight digits, those of the other cities seven.
    QString telephone(const char* const* place)
    {
        // The place's code already holds the first local digit. With 02 or 04 it gets 3 and 4
        // more, 8 in all, as in 02-2790-0100; with the others 2 and 4 more, 7 in all.
        const QString code = place[4];
        return code + digits(code.startsWith("02") || code.startsWith("04") ? 3 : 2) + "-" + digits(4);
    }
    /// A Chinese name makes no mailbox, so the box is a role and a number.
    QString mail(const QString& box, int serial)
    {
        // The serial is padded to three digits, so the box service with serial 7 gives service007
        // before the at sign. Callers count up, so no mailbox comes twice within a list.
        return QString("%1%2@%3").arg(box).arg(serial, 3, 10, QChar(u'0')).arg(m_clerk.oneOf(MailHosts));
    }
    QString mobile() { return "09" + digits(2) + "-" + digits(6); }
    QString address(const char* const* place)
    {
        return QString(place[0]) + place[1] + m_clerk.oneOf(Roads) + QString::number(m_clerk.between(1, 480)) + "號";
    }

private:
    Clerk& m_clerk;
};

} // namespace

// The generator is shared with the caller, so one more draw in here changes what the same seed
// gives afterwards. FrontDesk::setUp takes the first customer, so ask for at least one.
Masters writeMasters(Context& context, Clerk& clerk, int customers, int items)
{
    Database& database = context.db();
    const Settings& settings = context.settings;
    Inventor invent(clerk);
    Masters masters;
    writeCodeTables(database);
    writeAddressBook(database);

    // Kept at hand because each customer below gets one of these five as salesno.
    Rows staff;
    for (int count = 0; count < 5; ++count) {
        staff.push_back(Row(sales::table, {{sales::salesno, staffNumbering(settings).take(context)},
                                           {sales::salesname, invent.person()},
                                           {sales::tel, "02-2790-0100"},
                                           {sales::mobile, invent.mobile()},
                                           {sales::emptype, "正職"},
                                           {sales::saddr, invent.address(clerk.oneOf(Places))},
                                           {sales::startdate, context.today().addDays(-clerk.between(100, 3000))}}));
    }
    database.insert(staff);
    // Without a password, so that nobody can log in as this user until one is set.
    const Row user(usermark::table, {{usermark::logno, staff.front()[sales::salesno]},
                                     {usermark::logname, staff.front()[sales::salesname]}});
    // The user is saved first, as the argument, and the rights are built from the row that save
    // returns.
    database.insert(sealedRights(menuitem(), database.save(user)));

    for (int count = 0; count < customers; ++count) {
        // Points to one row of Places, so that the customer's city, postal code, area and
        // telephone code agree.
        const auto place = clerk.oneOf(Places);
        const auto trade = clerk.oneOf(Trades);
        const QString name = invent.firm();
        // Drawn once and used for addressc and addressr alike; addresss gets a draw of its own.
        const QString address = invent.address(place);
        // The short name takes two characters of the ending, such as 營造 from 營造股份有限公司. stopmk is
        // set at counts 7, 27, 47 and so on, one in twenty; the first customer, on whom walk-ins
        // are booked, keeps 0.
        masters.customers.push_back(Row(ctm::table, {{ctm::ctmno, customerNumbering(settings).take(context)},
                                                     {ctm::ctmname, name + trade[0]},
                                                     {ctm::shortname, name + QString(trade[0]).left(2)},
                                                     {ctm::ctmkname, trade[1]},
                                                     {ctm::idno, invent.digits(8)},
                                                     {ctm::president, invent.person()},
                                                     {ctm::attention, invent.person()},
                                                     {ctm::tel1, invent.telephone(place)},
                                                     {ctm::fax1, invent.telephone(place)},
                                                     {ctm::email, invent.mail("service", count + 1)},
                                                     {ctm::mobtel, invent.mobile()},
                                                     {ctm::addressc, address},
                                                     {ctm::addressr, address},
                                                     {ctm::addresss, invent.address(place)},
                                                     {ctm::areano, place[2]},
                                                     {ctm::crareano, place[3]},
                                                     {ctm::crgradeno, clerk.chance(20) ? "A" : "B"},
                                                     {ctm::salesno, clerk.oneOf(staff)[sales::salesno]},
                                                     {ctm::deptno, clerk.chance(60) ? "01" : "02"},
                                                     {ctm::taxmark, clerk.chance(80) ? 1 : 2},
                                                     {ctm::paytype, clerk.between(1, 2)},
                                                     {ctm::payday, 30},
                                                     {ctm::debtday, 25},
                                                     {ctm::paytrem, "期票"},
                                                     {ctm::credit, 500000},
                                                     {ctm::datadate, context.today()},
                                                     {ctm::stopmk, count % 20 == 7 ? 1 : 0}}));
    }
    database.insert(masters.customers);

    // Six suppliers and one more for each full hundred items: 250 items give 8. There are always
    // some, so the items below and writeCheques have a list to pick from.
    for (int count = 0; count < 6 + items / 100; ++count) {
        const QString name = invent.firm();
        const auto place = clerk.oneOf(Places);
        masters.suppliers.push_back(Row(sup::table, {{sup::supno, supplierNumbering(settings).take(context)},
                                                     {sup::supname, name + "機械股份有限公司"},
                                                     {sup::shortname, name + "機械"},
                                                     {sup::idno, invent.digits(8)},
                                                     {sup::attention, invent.person()},
                                                     {sup::tel1, invent.telephone(place)},
                                                     {sup::fax1, invent.telephone(place)},
                                                     {sup::email, invent.mail("sales", count + 1)},
                                                     {sup::addressc, invent.address(place)},
                                                     {sup::areano, place[2]},
                                                     {sup::paytype, 2},
                                                     {sup::payday, 60},
                                                     {sup::debtday, 25},
                                                     {sup::datadate, context.today()}}));
    }
    database.insert(masters.suppliers);

    // These get the fixed numbers L001 to L003 rather than ones from a Numbering, and they are not
    // added to masters.
    for (int count = 1; count <= 3; ++count) {
        const auto place = clerk.oneOf(Places);
        database.save(Row(renter::table, {{renter::renno, QString("L%1").arg(count, 3, 10, QChar(u'0'))},
                                          {renter::renname, invent.firm() + "重機有限公司"},
                                          {renter::sex, 3},
                                          {renter::attention, invent.person()},
                                          {renter::tel1, invent.telephone(place)},
                                          {renter::addressc, invent.address(place)},
                                          {renter::datadate, context.today()}}));
    }

    for (int count = 0; count < items; ++count) {
        // Goes round the range in order, so all four kinds are there from 12 items on.
        const Equipment& equipment = Range[count % std::size(Range)];
        // Adds 0 to 300 in steps of 50: an entry at 2,400 comes out between 2,400 and 2,700.
        const int rate = equipment.dailyRate + 50 * clerk.between(0, 6);
        const QString model = invent.letters("ABDGHKMSTX", 2) + "-" + invent.digits(3);
        // The digits of the item number run on across kinds, so PW00004 is followed by CN00005.
        // The cost is 30 to 50 per cent of the rate, cut to a whole number: 37 per cent of 2,450
        // is 906.5 and becomes 906. Barcodes count up from a fixed start, so no two items share
        // one.
        masters.items.push_back(
            Row(goods::table,
                {{goods::goodno, QString("%1%2").arg(Kinds[equipment.kind][0]).arg(count + 1, 5, 10, QChar(u'0'))},
                 {goods::goodname, QString(equipment.name) + " " + model},
                 {goods::spec, model},
                 {goods::kindno, Kinds[equipment.kind][0]},
                 {goods::unit, equipment.unit},
                 {goods::unitp, "天"},
                 {goods::listprice, rate},
                 {goods::listprice1, rate - 50},
                 // What a day out costs the company (wear, upkeep, handling), so that rentals show a margin.
                 {goods::scost, rate * clerk.between(30, 50) / 100},
                 {goods::gbarcode, QString::number(471'000'000'000 + count)},
                 {goods::supno, clerk.oneOf(masters.suppliers)[sup::supno]},
                 {goods::reqty, 20},
                 {goods::safeqty, 2},
                 {goods::datadate, context.today()}}));
    }
    database.insert(masters.items);
    return masters;
}

// Needs the customers and suppliers from writeMasters. The cheque tables should be empty before,
// because the rows are read back by cheque number and counted again to decide what becomes of
// them.
void writeCheques(Context& context, const Masters& masters, int received)
{
    constexpr const char* Drawees[] = {"第一商業銀行", "華南商業銀行", "彰化商業銀行", "國泰世華商業銀行",
                                       "玉山商業銀行"};
    Database& database = context.db();
    const QDate today = context.today();
    // Taken over the past months, due a month to three after; the older ones came back from the bank.
    const int spread = std::max(received / 14, 1);
    Rows cheques;
    for (int count = 0; count < received; ++count) {
        // Keeps a long list within about two months: with 140 cheques spread is 10, so the first
        // was taken 5 days ago and the last 5 + 4 * 139 / 10 = 60 days ago.
        const QDate taken = today.addDays(-5 - 4 * count / spread);
        const QDate due = taken.addDays(30 * (1 + count % 3));
        // Amounts run from 8,000 to 117,000; count 9 gives 1000 * (8 + 117 % 110) = 15,000. The
        // cheque numbers rise with the count, on which the second pass relies.
        Row cheque(checkin::table, {{checkin::cashino, "0000"},
                                    {checkin::checkno, QString("AB%1").arg(4711020 + 37 * count)},
                                    {checkin::amount, 1000 * (8 + 13 * count % 110)},
                                    {checkin::datadate, taken},
                                    {checkin::cashdate, due},
                                    {checkin::paybank, Drawees[count % std::size(Drawees)]},
                                    {checkin::ctmno, masters.customers[count % masters.customers.size()][ctm::ctmno]},
                                    {checkin::outchk, int(Uncleared)},
                                    {checkin::cashday, 2}});
        // Has to come before push_back, which copies the row into the list.
        expectClearing(receivedCheques(), cheque);
        cheques.push_back(cheque);
    }
    database.insert(cheques);

    // Handed to the bank in batches a few days before they fall due, and cleared once due, but for a few that bounce.
    std::map<QDate, std::vector<RowId>> batches;
    std::vector<RowId> cleared;
    std::vector<Value> bounced;
    // Reads the rows back for their ids. Ordered by cheque number they come as they were made, so
    // this count matches the one above, and those with count % 3 == 0 are again the 30-day
    // cheques.
    for (int count = 0; const Row& cheque : database.rows(from(checkin::table).orderBy({checkin::checkno}))) {
        const QDate due = cheque[checkin::cashdate];
        // The 30-day cheques stay out of the batches. The others are grouped by the day three days
        // before they fall due, so cheques with the same due date go together.
        if (due < today.addDays(10) && count % 3 != 0)
            batches[due.addDays(-3)].push_back(cheque.id());
        // A cheque due today is still open. Of those past due, counts 4, 9, 14 and so on bounce
        // and the rest clear.
        if (due < today) {
            if (count % 5 == 4)
                bounced.emplace_back(cheque.id());
            else
                cleared.push_back(cheque.id());
        }
        ++count;
    }
    // Collection comes before clearing, since a batch may hold cheques that are then cleared or
    // marked as bounced. The map hands the batches over in date order.
    for (const auto& [day, batch] : batches)
        sendForCollection(database, batch, "A01", day);
    clearCheques(database, receivedCheques(), cleared);
    database.update(isOneOf(rowId(checkin::table), bounced), {{checkin::outchk, int(Bounced)}});

    Rows issued;
    // At least 8 cheques, or half the number received when that is more.
    for (int count = 0; count < std::max(received / 2, 8); ++count) {
        const Row& supplier = masters.suppliers[count % masters.suppliers.size()];
        // Spreads them over about three months. With 8 cheques they lie 12 days apart, so count 5
        // was written 60 days ago and falls due today, while counts 6 and 7 are past due.
        const QDate written = today.addDays(-12 * count * 8 / std::max(received / 2, 8));
        const QDate due = written.addDays(60);
        Row cheque(checkout::table, {{checkout::cashino, "0000"},
                                     {checkout::checkno, QString("FA%1").arg(2204150 + count)},
                                     {checkout::amount, 1000 * (20 + 37 * count % 400)},
                                     {checkout::datadate, written},
                                     {checkout::cashdate, due},
                                     {checkout::supno, supplier[sup::supno]},
                                     {checkout::chksname, supplier[sup::supname]},
                                     {checkout::accno, "A01"},
                                     {checkout::outchk, int(Uncleared)}});
        expectClearing(issuedCheques(), cheque);
        issued.push_back(cheque);
    }
    database.insert(issued);
    std::vector<RowId> paid;
    std::vector<Value> stopped;
    // The order by cheque number again makes this count the one above. Cheques past due are paid;
    // of the others, counts 5, 13, 21 and so on are stopped. With 8 cheques, 6 and 7 are paid and
    // 5 is stopped.
    for (int count = 0; const Row& cheque : database.rows(from(checkout::table).orderBy({checkout::checkno}))) {
        if (cheque[checkout::cashdate] < context.today())
            paid.push_back(cheque.id());
        else if (count % 8 == 5)
            stopped.emplace_back(cheque.id());
        ++count;
    }
    clearCheques(database, issuedCheques(), paid);
    // A stopped cheque is stored with the same state as a received one that bounced.
    database.update(isOneOf(rowId(checkout::table), stopped), {{checkout::outchk, int(Bounced)}});
}

} // namespace kevra
