/*
 * Finds the partner behind a telephone number, searches partners by typed criteria, sends dial
 * requests and logs missed calls. CallerIndex::read turns the stored numbers into a sorted list of
 * suffixes, candidates searches it, and matchCaller confirms each candidate against the database
 * before answering. The resulting Caller can then be passed to logMissedCall, which stores it as a
 * phone message. Dialling runs apart from this, on a thread of its own, so that a silent folder
 * holds the caller up only for a limited time.
 */
#include "contacts/rules/caller_id.h"

#include "partners/rules/calls.h"
#include "platform/telephony_tables.h"
#include "schema/tables.h"
#include "shell/context.h"
#include "shell/numbering.h"
#include "store/database.h"

#include <future>
#include <thread>

namespace kevra {

namespace {

QString withoutHyphens(const QString& text)
{
    return QString(text).remove(u'-');
}

/// Customers and suppliers name these fields alike.
const Field<QString> NumberFields[] = {ctm::tel1, ctm::tel2, ctm::tellist, ctm::mobtel};

// Only the stored side loses its hyphens here, so the number must come without them to match.
bool holdsNumber(const Row& partner, QStringView number)
{
    return std::ranges::any_of(NumberFields, [&](const Field<QString>& field) {
        return withoutHyphens(partner.value(field).text()).contains(number);
    });
}

} // namespace

// Collects the texts of both tables first, then lists and sorts their suffixes. Blank fields add
// nothing, and a partner has one text for each filled field.
CallerIndex CallerIndex::read(Database& db)
{
    CallerIndex index;
    for (const Table* table : {&ctm::table, &sup::table}) {
        const bool isSupplier = table == &sup::table;
        const Column code = isSupplier ? Column(sup::supno) : Column(ctm::ctmno);
        const std::vector<Column> fields =
            isSupplier ? std::vector<Column>{code, sup::tel1, sup::tel2, sup::tellist, sup::mobtel}
                       : std::vector<Column>{code, ctm::tel1, ctm::tel2, ctm::tellist, ctm::mobtel};
        std::vector<Expr> selected(fields.begin(), fields.end());
        db.each(from(*table).select(selected), [&](Row&& partner) {
            // Starts at 1 because the first selected column is the partner's code, not a
            // telephone.
            for (size_t field = 1; field < fields.size(); ++field) {
                QString digits = withoutHyphens(partner.value(fields[field]).text().trimmed());
                if (!digits.isEmpty())
                    index.m_texts.push_back({std::move(digits), partner.value(code).text(), isSupplier});
            }
        });
    }
    // Entries refer to texts by position, so they stay valid when the index is copied or moved.
    // "0912" gives the four suffixes "0912", "912", "12" and "2". The cap of 0xFFFF keeps the
    // 16-bit start from wrapping to 0, which would make the loop endless on a longer text.
    for (quint32 text = 0; text < index.m_texts.size(); ++text) {
        const qsizetype length = std::min<qsizetype>(index.m_texts[text].digits.size(), 0xFFFF);
        for (quint16 start = 0; start < length; ++start)
            index.m_entries.push_back({text, start});
    }
    // The binary search in candidates relies on exactly this order.
    std::ranges::sort(index.m_entries,
                      [&](const Entry& left, const Entry& right) { return index.suffix(left) < index.suffix(right); });
    return index;
}

QStringView CallerIndex::suffix(const Entry& entry) const
{
    return QStringView(m_texts[entry.text].digits).mid(entry.start);
}

std::vector<QString> CallerIndex::candidates(QStringView number, bool suppliers) const
{
    // A number is contained in a text exactly when one of the text's suffixes begins with it.
    auto entry = std::ranges::lower_bound(m_entries, number, {}, [this](const Entry& e) { return suffix(e); });
    std::vector<QString> codes;
    // Suffixes with the same beginning lie side by side, so the walk ends at the first that
    // differs. With "0912" and "1234" stored, "12" lands on "12", goes on to "1234" and stops at
    // "2".
    for (; entry != m_entries.end() && suffix(*entry).startsWith(number); ++entry) {
        if (const Text& text = m_texts[entry->text]; text.isSupplier == suppliers)
            codes.push_back(text.code);
    }
    // One partner can appear several times, through two fields or through one text such as "1212"
    // searched for "12". Duplicates must be adjacent for unique to drop them, and the sort also
    // puts the smallest code first for matchCaller.
    std::ranges::sort(codes);
    const auto [last, end] = std::ranges::unique(codes);
    codes.erase(last, end);
    return codes;
}

Caller matchCaller(Database& db, const CallerIndex& index, const QString& number)
{
    const QString wanted = number.trimmed();
    if (wanted.isEmpty())
        return {};
    // Suppliers are tried only after every customer candidate has failed, so a customer wins even
    // over a supplier with a smaller code.
    for (const bool suppliers : {false, true}) {
        for (const QString& code : index.candidates(wanted, suppliers)) {
            const std::optional<Row> partner = suppliers ? db.find(sup::supno, code) : db.find(ctm::ctmno, code);
            // Skips a partner deleted since the index was built, or one whose numbers no longer
            // contain the wanted one.
            if (!partner || !holdsNumber(*partner, wanted))
                continue;
            if (suppliers)
                return {Correspondent::Supplier, code, (*partner)[sup::supname], (*partner)[sup::addressc],
                        (*partner)[sup::attention]};
            return {Correspondent::Customer, code, (*partner)[ctm::ctmname], (*partner)[ctm::addressc],
                    (*partner)[ctm::attention]};
        }
    }
    return {};
}

Rows findPartners(Database& db, bool suppliers, const PartnerCriteria& criteria)
{
    const Column code = suppliers ? Column(sup::supno) : Column(ctm::ctmno);
    std::optional<Expr> wanted;
    // Joins the conditions with "and"; wanted stays empty until the first one arrives, which the
    // check before the query depends on.
    const auto require = [&](const Expr& condition) { wanted = wanted ? *wanted && condition : condition; };
    if (const QString text = criteria.code.left(10).trimmed(); !text.isEmpty())
        require(Expr(code) == criteria.code.left(10));
    if (const QString text = criteria.name.trimmed(); !text.isEmpty())
        require(contains(suppliers ? Expr(sup::supname) : Expr(ctm::ctmname), text));
    if (const QString text = criteria.tel.trimmed(); !text.isEmpty())
        require(suppliers ? contains(sup::tel1, text) || contains(sup::tel2, text) || contains(sup::tellist, text)
                          : contains(ctm::tel1, text) || contains(ctm::tel2, text) || contains(ctm::tellist, text));
    if (const QString text = criteria.address.trimmed(); !text.isEmpty())
        require(contains(suppliers ? Expr(sup::addressc) : Expr(ctm::addressc), text));
    if (!wanted)
        return {};
    return db.rows(from(suppliers ? sup::table : ctm::table).where(*wanted).orderBy({code}));
}

// Drops at most one trailing character that is not 0 to 9: "0912A" becomes "0912", while "0912AB"
// keeps its "A". An empty text stays empty.
QString boxNumber(const QString& reported)
{
    QString number = reported.trimmed();
    if (!number.isEmpty() && !(number.back() >= u'0' && number.back() <= u'9'))
        number.chop(1);
    return number.trimmed();
}

// Extensions "12" and "123" agree over two characters and match; "13" and "123" do not. If either
// is blank, nothing is compared and the answer is true.
bool ringsAt(const QString& callExtension, const QString& stationExtension)
{
    const QString call = callExtension.trimmed();
    const QString station = stationExtension.trimmed();
    const qsizetype shorter = std::min(call.size(), station.size());
    return call.left(shorter) == station.left(shorter);
}

QString dialledNumber(const QString& typed)
{
    return withoutHyphens(typed).trimmed();
}

void requestDial(Context& context, const QString& number, std::chrono::milliseconds patience)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> written = done->get_future();
    // The thread may outlive this call, so it owns copies of all it needs and shares the promise.
    // Settings, user and clock are read here, before it starts, and the context is never touched
    // from the thread.
    std::thread([done, folder = context.settings.get(pos::telephonyFolder).trimmed(),
                 request = DialRequest{dialledNumber(number), context.user.extension, context.clock()}] {
        try {
            kevra::requestDial(folder, request);
            done->set_value();
        } catch (...) {
            // An exception leaving the thread would end the program; it is carried to the waiting
            // caller instead.
            done->set_exception(std::current_exception());
        }
    }).detach();
    // Running out of patience does not stop the detached thread, so the request may still be
    // written after the refusal.
    if (written.wait_for(patience) != std::future_status::ready) {
        context.trace.fault("phonecall", "撥號", "the telephony host's folder did not answer");
        throw Refusal("撥號主機沒有回應,請檢查", Refusal::Tone::Stop);
    }
    // Rethrows here whatever the write threw.
    written.get();
}

QString logMissedCall(Context& context, const Caller& caller, const QString& number)
{
    const Numbering numbering = phoneMessageNumbering(context.settings);
    if (!numbering.isAutomatic())
        return {};
    Database& db = context.db();
    const QDateTime now = context.clock();
    Row message(svevent::table);
    message.set(svevent::tradeno, numbering.take(context, now.date()));
    message.set(svevent::askmemo, "未接來電");
    message.set(svevent::tradedate, now.date());
    message.set(svevent::tradetime, now.toString("HH:mm"));
    message.set(svevent::tel, number);
    // Name and address come from the Caller, while fax, contact and e-mail need the partner's row.
    // If that row has gone, the call is still logged without them. The telephone stays the number
    // that called, not the partner's own.
    if (caller.isKnown()) {
        const bool isSupplier = caller.kind == Correspondent::Supplier;
        message.set(isSupplier ? svevent::supno : svevent::ctmno, caller.code);
        message.set(svevent::ctmname, caller.name);
        message.set(svevent::address, caller.address);
        const std::optional<Row> partner =
            isSupplier ? db.find(sup::supno, caller.code) : db.find(ctm::ctmno, caller.code);
        if (partner) {
            message.set(svevent::fax, (*partner)[ctm::fax1]);
            message.set(svevent::attention, (*partner)[ctm::attention]);
            message.set(svevent::email, (*partner)[ctm::email]);
        }
    }
    db.save(message);
    return message[svevent::tradeno];
}

} // namespace kevra
