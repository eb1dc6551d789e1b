/*
 * Registers the windows for finding a serial, and two lists for picking an item from the lines of
 * a rental or purchase document. In the query window pdsnsfmt the user fills one box;
 * serialsMatching() turns the criteria row into a query through the Criteria table, and lookpdsn
 * is the list for choosing among the hits. The Sought columns name the boxes, and aloneWith()
 * closes the others while one is filled. The remaining windows work on their own: seekpdsn
 * searches by serial and lookpdsnbrs browses the whole table.
 */
#include "framework/screens.h"
#include "serials/screens/screens.h"

namespace kevra {

namespace {

// The browse query also selects the customer name stored with the serial; the alias keeps the
// dealer's name apart from it.
constexpr auto DealerName = ctm::ctmname.as("ctmname2");

// The criteria of the query window, in the order in which the first one filled decides.
constexpr auto SoughtSerial = pdsn::sno.as("lcSno");
constexpr auto SoughtItem = pdsn::goodno.as("lcGoodno");
constexpr auto SoughtName = textField("lcGoodname", 40);
constexpr auto SoughtSpec = textField("lcSpec", 40);
constexpr auto SoughtBrand = pdsn::model.as("lcModel");
constexpr auto SoughtType = pdsn::size1.as("lcSize1");
constexpr auto SoughtCustomer = pdsn::ctmno.as("lcCtmno");
constexpr auto SoughtDealer = pdsn::ctmno2.as("lcCtmno2");
constexpr auto SoughtCustomerName = textField("lcCtmname", 50);
constexpr auto SoughtPart1 = textField("lcMchno1", 30);
constexpr auto SoughtPart2 = textField("lcMchno2", 30);
constexpr auto SoughtPart3 = textField("lcMchno3", 30);
constexpr auto SoughtPart4 = textField("lcMchno4", 30);
constexpr auto SoughtPart5 = textField("lcMchno5", 30);

// Ties a box of the query window to the column it searches: sought is read from the criteria row,
// stored is compared in the table.
struct Criterion {
    Field<QString> sought;
    Field<QString> stored;
    // True compares for equality, false searches for the text within the column.
    bool isCode;
    /// The order of the hits; the serial where it is null.
    std::optional<Column> order;
};

// The order decides when several boxes are filled. The item code stands before the item name
// because leaving the code box also fills in the name, and the code must then win. SoughtSerial
// has no entry: it is the key of the inquiry, and serialsMatching() does not look at it.
const Criterion Criteria[] = {
    {SoughtItem, pdsn::goodno, true, {}},
    {SoughtName, pdsn::goodname, false, pdsn::goodname},
    {SoughtSpec, pdsn::spec, false, pdsn::spec},
    {SoughtBrand, pdsn::model, false, {}},
    {SoughtType, pdsn::size1, false, {}},
    {SoughtCustomer, pdsn::ctmno, true, {}},
    {SoughtDealer, pdsn::ctmno2, true, {}},
    {SoughtCustomerName, pdsn::ctmname, false, pdsn::ctmname},
    {SoughtPart1, pdsn::mchno1, false, pdsn::mchno1},
    {SoughtPart2, pdsn::mchno2, false, pdsn::mchno2},
    {SoughtPart3, pdsn::mchno3, false, pdsn::mchno3},
    {SoughtPart4, pdsn::mchno4, false, pdsn::mchno4},
    {SoughtPart5, pdsn::mchno5, false, pdsn::mchno5},
};

/// The first criterion given decides alone. A code is matched whole; a text anywhere, its "%" and "_" as wildcards.
Query serialsMatching(const Row& criteria)
{
    // Text of blanks only counts as not given, and the search moves on to the next criterion.
    for (const Criterion& criterion : Criteria) {
        const QString text = criteria[criterion.sought].trimmed();
        if (text.isEmpty())
            continue;
        // For example, " AB " is trimmed to "AB". In the item code box it finds only the code AB;
        // in the specification box it becomes "%AB%" and also finds XABY. A code longer than its
        // column is cut to the column's width before comparing.
        const Expr wanted = criterion.isCode ? criterion.stored == text.left(criterion.stored.width)
                                             : matchesPattern(criterion.stored, "%" + text + "%");
        // The serial as second sort key gives hits with the same name or specification a fixed
        // order. Where the criterion has no order of its own, the serial is the first key as well.
        return from(pdsn::table).where(wanted).orderBy({criterion.order.value_or(pdsn::sno), pdsn::sno});
    }
    // Reached only when each criterion in the table is blank.
    throw Refusal("未條件輸入不正確!", Refusal::Tone::Stop);
}

/// Only the box being filled stays open while it holds something.
Condition aloneWith(const Column& kept)
{
    // A new box must be added to this list too, or filling it would leave the others open.
    return allBlankBut({SoughtSerial, SoughtItem, SoughtName, SoughtSpec, SoughtBrand, SoughtType, SoughtCustomer,
                        SoughtDealer, SoughtCustomerName, SoughtPart1, SoughtPart2, SoughtPart3, SoughtPart4,
                        SoughtPart5},
                       kept);
}

Entry criterion(const QString& caption, const Column& field)
{
    return getkey(caption, field).enabledWhen(aloneWith(field));
}

// lookedUp is the code's column in its own table and seek the window that searches there. The
// customer and dealer boxes both pass ctm::ctmno and seekctm, since dealers are kept in the
// customer table.
Entry codeCriterion(const QString& caption, const Column& field, const Column& lookedUp, const QString& seek)
{
    return fgetkey(caption, field).lookup(lookedUp).search(seek).keepCase().enabledWhen(aloneWith(field));
}

std::vector<Entry> serialColumns()
{
    // Shared by the seek window and the list of hits, so a change here shows in both. The
    // customer's name is stored with the serial, but the dealer's is fetched through the dealer
    // code.
    return {{"產品序號", pdsn::sno},
            {"保固止日", pdsn::wddate},
            {"產品代號", pdsn::goodno},
            {"產品名稱", pdsn::goodname},
            {"產品規格", pdsn::spec},
            {"廠牌", pdsn::model},
            {"產品型別", pdsn::size1},
            {"客戶代號", pdsn::ctmno},
            {"客戶名稱", pdsn::ctmname},
            {"經銷代號", pdsn::ctmno2},
            shown("經銷名稱", ctm::ctmname).by(ctm::ctmno, pdsn::ctmno2)};
}

// A column that stays blank in each row, since its text comes from a function that returns an
// empty string; like only defines the column.
Entry unset(const QString& caption, const Column& like)
{
    return shown(caption, like, [] { return QString(); });
}

} // namespace

void registerSerialPickers(Registry& registry)
{
    // The list of hits shows the shared columns followed by the first four sub-part serials.
    std::vector<Entry> picked = serialColumns();
    picked.insert(picked.end(), {{"子件序號1", pdsn::mchno1},
                                 {"子件序號2", pdsn::mchno2},
                                 {"子件序號3", pdsn::mchno3},
                                 {"子件序號4", pdsn::mchno4}});

    // clang-format off
    registry.add("seekpdsn", Seek{
        .title = "產品序號資料查詢視窗",
        .view = &views::pdsn_sv,
        .columns = serialColumns()});

    // The query window below opens this list through its pickWindow, so the two names must agree.
    registry.add("lookpdsn", Pick{
        .title = "產品序號資料瀏覽視窗",
        .columns = picked,
        .key = pdsn::sno});

    // The choice answers with a serial, and the serial screen then goes to that record.
    registry.add("pdsnsfmt", Inquiry{
        .title = "產品序號查詢視窗",
        .criteria = Form{
            codeCriterion("產品序號", SoughtSerial, pdsn::sno, "seekpdsn"),
            codeCriterion("產品代號", SoughtItem, goods::goodno, "seekgood")
                .onLeave([](Screen& screen, Row& criteria) {
                    // A known item shows its name as a confirmation; an unknown code leaves the
                    // name box as it was.
                    if (const auto item = screen.db().find(goods::goodno, criteria[SoughtItem]))
                        criteria.set(SoughtName, (*item)[goods::goodname]);
                }), br,
            criterion("產品名稱", SoughtName), criterion("產品規格", SoughtSpec), br,
            criterion("廠        牌", SoughtBrand).phrases("廠牌"),
            criterion("產品型別", SoughtType).phrases("產品型別"), br,
            codeCriterion("客戶代號", SoughtCustomer, ctm::ctmno, "seekctm"),
            codeCriterion("經銷代號", SoughtDealer, ctm::ctmno, "seekctm"), br,
            criterion("客戶名稱", SoughtCustomerName).phrases("客戶名稱").span(2), br,
            criterion("子件序號1", SoughtPart1).phrases("子件序號"),
            criterion("子件序號2", SoughtPart2).phrases("子件序號"), br,
            criterion("子件序號3", SoughtPart3).phrases("子件序號"),
            criterion("子件序號4", SoughtPart4).phrases("子件序號"), br,
            criterion("子件序號5", SoughtPart5).phrases("子件序號")},
        .key = SoughtSerial,
        .find = serialsMatching,
        .pickWindow = "lookpdsn",
        .skipsShortList = true});

    // Reads the whole serial table, with the dealer's name looked up for each row through the
    // dealer code. Sorting is offered on stored columns only.
    registry.add("lookpdsnbrs", Browse{
        .title = "產品序號資料瀏覽",
        .rows = from(pdsn::table).selectAll(pdsn::table)
                    .select({lookup(ctm::ctmname, ctm::ctmno, pdsn::ctmno2).as(DealerName)}),
        .columns = {{"產品序號", pdsn::sno}, {"保固止日", pdsn::wddate}, {"產品代號", pdsn::goodno},
                    {"產品名稱", pdsn::goodname}, {"產品規格", pdsn::spec}, {"廠牌", pdsn::model},
                    {"產品型別", pdsn::size1}, {"批號", pdsn::lotno}, {"購買日期", pdsn::buydate},
                    {"客戶代號", pdsn::ctmno}, {"客戶名稱", pdsn::ctmname}, {"地址", pdsn::addresss},
                    {"經銷代號", pdsn::ctmno2}, {"經銷名稱", DealerName}},
        .sorts = {{"產品序號", pdsn::sno}, {"保固止日", pdsn::wddate}, {"產品代號", pdsn::goodno},
                  {"產品名稱", pdsn::goodname}, {"產品規格", pdsn::spec}, {"廠牌", pdsn::model},
                  {"型別", pdsn::size1}, {"批號", pdsn::lotno}},
        .key = pdsn::sno});

    // The serial screen hands these the lines of the documents that its record names.
    registry.add("lookoutg", Pick{
        .title = "客戶租賃記錄查詢視窗",
        .columns = {unset("*", textField("dataname", 4)), {"租賃日期", rent::datadate},
                    {"租賃單號", rentitem::tradeno}, {"貨品代號", rentitem::goodno}, {"貨品名稱", goods::goodname},
                    unset("成品代號", pdsn::prodno), unset("成品名稱", goods::goodname.as("prodname")),
                    {"售價", rentitem::saleprice, Mask::Price}, {"數量", rentitem::tradeqty, Mask::Quantity},
                    {"單位", goods::unit}, shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, rentitem::ctmno),
                    {"備註", rentitem::rem}},
        .key = rentitem::goodno});

    // The rows come from the opener, as with the rental list above. Both lists answer with the
    // item code of the chosen line, which the serial screen writes into its record.
    registry.add("lookinpg2", Pick{
        .title = "廠商進貨紀錄查詢視窗",
        .columns = {{"進貨日期", ipitem::tradedate}, {"進貨單號", ipitem::tradeno}, {"貨品代號", ipitem::goodno},
                    {"貨品名稱", goods::goodname}, {"貨品規格", goods::spec}, {"單位", goods::unit},
                    {"進貨單價", ipitem::saleprice, Mask::Price}, {"進貨數量", ipitem::tradeqty, Mask::Quantity},
                    {"備註", ipitem::rem}},
        .key = ipitem::goodno});
    // clang-format on
}

} // namespace kevra
