#include "contacts/screens/partner_batch.h"

namespace kevra {

namespace {

namespace batch {
constexpr auto firstCode = textField("lcBeginno", 10);
constexpr auto lastCode = textField("lcEndno", 10);
constexpr auto staff = sales::salesno.as("lcSalesno");
constexpr auto postCode = textField("lcAreano", 10);
constexpr auto address = textField("lcAddress", 60);
constexpr auto ticked = intField("sendmark", 1);
} // namespace batch

} // namespace

const Correspondents Customers{"客戶",    "seekctm",     ctm::ctmno,  ctm::ctmname, ctm::tel1,
                               ctm::fax1, ctm::addressc, ctm::areano, ctm::salesno};
const Correspondents Suppliers{"廠商",    "seeksup",     sup::supno,  sup::supname, sup::tel1,
                               sup::fax1, sup::addressc, sup::areano, std::nullopt};

PartnerBatch::PartnerBatch(const Opening& opening, const Correspondents& to, const BatchKind& kind)
    : Screen(opening), m_to(to), m_address(to.staff ? kind.customerAddress : kind.supplierAddress),
      m_addressCaption(kind.addressCaption), m_tickCaption(to.staff ? kind.customerTickCaption : "通知")
{
    setTitle(to.caption + kind.title);
}

void PartnerBatch::setBody(const Item& message, Command send)
{
    using namespace batch;
    const QString blankIsAll = "(空白表全部)";
    Items criteria{pchoice_w(m_to.caption + "代號 從", firstCode, lastCode, m_to.code, m_to.seek), br};
    if (m_to.staff) {
        const Query staffList = from(sales::table).select({sales::salesno, sales::salesname}).orderBy({sales::salesno});
        criteria.push_back(combo("業務代號", staff, staffList).width(12).note(blankIsAll));
        criteria.push_back(br);
    }
    criteria.push_back(getkey("郵遞區號", postCode).width(10).note(blankIsAll));
    criteria.push_back(getkey("地        址 從", address).width(40));
    // clang-format off
    Screen::setBody(Stack{
        Card(Form(criteria)),
        xbrowse(m_list, {fgetkey(m_to.caption + "代號", m_to.code).lookup(m_to.code).search(m_to.seek)
                             .onLeave([this](Row& line) { fillFromPartner(line); }),
                         shown(m_to.caption + "名稱", m_to.name).width(20), shown("電話", m_to.tel),
                         shown("傳真", m_to.fax), shown("公司地址", m_to.address).width(24),
                         {m_addressCaption, m_address}, chkbox(m_tickCaption, ticked)})
            .buttons(false, true, false).visibleRows(12),
        Card(message),
        Bar({scmdbtn("查詢資料", [this] { query(); }).key('Q').icon("edit-find"),
             scmdbtn("全選/全不選", [this] { tickAllOrNone(); }).key('A').icon("edit-select-all").tip("全選/全不選"),
             stretch,
             std::move(send),
             scmdbtn("結束作業", [this] { dismiss(); }).key('C').icon("application-exit").skipsChecks()
                 .named("closebtn")})});
    // clang-format on
}

void PartnerBatch::query()
{
    using namespace batch;
    const Row& criteria = record();
    Expr wanted = between(m_to.code, criteria[firstCode], criteria[lastCode]);
    if (m_to.staff && !isBlank(criteria[staff]))
        wanted = wanted && *m_to.staff == criteria[staff].left(10).trimmed();
    if (!isBlank(criteria[postCode]))
        wanted = wanted && m_to.postCode == criteria[postCode].trimmed();
    if (const QString part = criteria[address].trimmed(); !part.isEmpty())
        wanted = wanted && contains(m_to.address, part);
    m_list = db().rows(from(*m_to.code.table).where(wanted).orderBy({m_to.code}));
    for (Row& partner : m_list)
        partner.put(ticked, 0);
    if (m_list.empty()) {
        warn("無此期間資料");
        button("closebtn").setFocus();
    }
}

void PartnerBatch::fillFromPartner(Row& line)
{
    const QString code = line.value(m_to.code).text();
    if (code.trimmed().isEmpty())
        return;
    if (const std::optional<Row> partner = db().find(m_to.code, code))
        line.copy(*partner, {m_to.name, m_to.tel, m_to.fax, m_to.address, m_address});
}

void PartnerBatch::tickAllOrNone()
{
    if (m_list.empty())
        return;
    const bool ticks = !m_list.front().value(batch::ticked).flag();
    for (Row& line : m_list)
        line.put(batch::ticked, ticks ? 1 : 0);
}

void PartnerBatch::keepOnlyTicked()
{
    std::erase_if(m_list, [this](const Row& line) {
        return isBlank(line.value(m_to.code).text()) || isBlank(addressOf(line)) || !line.value(batch::ticked).flag();
    });
    if (m_list.empty())
        throw Refusal("傳送資料未建立!", Refusal::Tone::Stop);
}

} // namespace kevra
