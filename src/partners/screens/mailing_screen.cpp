/*
 * Prints address labels for customers chosen by criteria. MailingScreen collects the criteria, and
 * its output() sends one row per customer to CountWindow, where the user corrects print counts and
 * addresses. CountWindow answers with one row per label, and output() turns those rows into a
 * report for the chosen paper format. The two windows meet only through the registered name
 * "plabbroc" and the rows passed each way. The caption list is shared by the format choice and the
 * adjustment window.
 */
#include "partners/reports/mailing_labels.h"
#include "partners/screens/partner_fields.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

// The position of a caption is its code: the first is 1, the sixth is 6. The chosen number is cast
// to MailingFormat, so a caption may be added or moved only in step with that enum.
QStringList formatCaptions()
{
    return {"連續標籤紙　1排(10.10*3.8)cm, 版面配置(10.10*3.8)cm",
            "A4 標籤紙　 2排(10*3.8cm,前留1.8cm), 版面配置(A4)",
            "自定標籤　　1排(11*7.7)cm, 版面配置(11*7.7)cm",
            "制式標籤　　1排(11*7.4)cm, 版面配置(11*7.4)cm",
            "大宗郵件　　A4",
            "標籤機(Brother-QL-570)"};
}

Item criteria()
{
    // A user field without a caption of its own gets the general one, so its box is not left
    // unlabelled.
    const auto userCriterion = [](const UserField& user) {
        return getkey(user.ownCaption.isEmpty() ? QString("自定欄位") : user.ownCaption, user.field);
    };
    const Query areas = from(ctmarea::table).select({ctmarea::areano, ctmarea::areaname}).orderBy({ctmarea::areano});
    const Query grades =
        from(ctmgrade::table).select({ctmgrade::gradeno, ctmgrade::gradename}).orderBy({ctmgrade::gradeno});
    // clang-format off
    const Form form{
        customerRange().span(2), br,
        addressCriterion().span(2), br,
        combo("客戶類別", partner_list::kind, kindChoices()).width(10), combo("區  域  別", partner_list::area, areas), br,
        combo("客戶等級", partner_list::grade, grades), staffKey(partner_list::staff), br,
        opkey("地址選擇", mailing::address, {"公司地址", "發票地址", "送貨一", "送貨二", "送貨三"}).initially(1).span(2), br,
        opkey("紙張格式", mailing::format, formatCaptions()).vertical().initially(1).span(2)};
    // clang-format on
    return Strip{form, customerUserFieldForm(userCriterion)};
}

// Builds the report straight from the counted customers, without the correction step. output()
// goes the other way and builds from the rows that CountWindow answers.
Report labelsAsCounted(Context& context, const Row& criteria)
{
    return mailingReport(context, criteria, mailingLabels(mailingCounts(context, criteria)));
}

/// Is handed a row for each customer, and answers a row for each label.
class CountWindow : public Screen {
public:
    explicit CountWindow(const Opening& opening) : Screen(opening)
    {
        // The request can carry its rows in more than one form. If it holds no plain Rows, get_if
        // yields null and the list stays empty.
        if (const auto* counts = std::get_if<Rows>(&request().rows))
            m_counts.rows = *counts;
        setTitle("客戶標籤列印");
        // clang-format off
        setBody(Stack{
            xbrowse(m_counts, {getkey("客 戶 代 號", ctm::ctmno).capitals(), {"  客       戶       名       稱", ctm::ctmname},
                               getkey("列印次數", mailing::count).width(6), address(),
                               getkey("連絡人", ctm::attention).width(14)}).visibleRows(14),
            okCancel([this] { answer({.rows = mailingLabels(m_counts.rows)}); })});
        // clang-format on
    }

private:
    // On leaving the box, the customer code and the typed text go to mailingAddress(), and its
    // result replaces the text; the tip lists the short forms, such as #2 for the invoice address.
    // A right click instead appends an address composed in "getaddr", after cutting the blanks at
    // the end of the present text. Cancelling that window changes nothing.
    Entry address()
    {
        return getkey(" 地             址", ctm::addressc)
            .width(48)
            .tip("#1公司地址 #2發票地址 #3送貨地址1 #4貨送地址2 #5送貨地址3")
            .onLeave(
                [this](Row& row) { row.set(ctm::addressc, mailingAddress(db(), row[ctm::ctmno], row[ctm::addressc])); })
            .onRightClick([this](Row& row) {
                if (const auto composed = ask("getaddr"))
                    row.set(ctm::addressc, withoutTrailingBlanks(row[ctm::addressc]) + composed->key);
            });
    }

    // The window's own copy of the rows. The list edits it, and the OK button expands it into
    // labels at the moment of the click, so late corrections count.
    Lines m_counts{ctm::table};
};

class MailingScreen : public ReportScreen {
public:
    explicit MailingScreen(const Opening& opening)
        : ReportScreen(
            opening,
            {.title = "客戶郵寄標籤列印", .criteria = criteria(), .build = labelsAsCounted, .onlyPrints = true})
    {
    }

private:
    void output(Output to, PageRange pages) override
    {
        // Asked anew for each output, preview included. A closed window gives no value and an
        // answer without labels gives empty rows; in both cases nothing is printed.
        std::optional<Choice> counted = ask("plabbroc", {.rows = mailingCounts(context(), record())});
        if (!counted || counted->rows.empty())
            return;
        const Report labels = mailingReport(context(), record(), std::move(counted->rows));
        const auto format = MailingFormat(record()[mailing::format]);
        // The page range is passed on for the bulk list alone; the other layouts get a default
        // PageRange whatever the user entered.
        if (format != MailingFormat::LabelMachine)
            return xReport2(*this, to, labels, format == MailingFormat::BulkList ? pages : PageRange());
        // The label machine's program can turn the one report into several jobs, which are output
        // one after another. It is told whether this is a preview.
        for (const Report& job : runLabelMachineProgram(context(), labels, to == Output::Preview))
            xReport2(*this, to, job);
    }
};

Adjustment adjustment()
{
    Adjustment::Variants files;
    // Numbers the captions from 1, as the format choice does, to find the file behind each. For
    // the label machine that is a .js program, for the others a report layout.
    for (int number = 1; const QString& caption : formatCaptions()) {
        const auto format = MailingFormat(number++);
        files.emplace_back(caption, format == MailingFormat::LabelMachine ? LabelMachineProgram + QString(".js")
                                                                          : mailingLayout(format));
    }
    return {
        "調整處理視窗",
        {{"報表格式調整(Report)", Adjustment::File::Layout}, {"欄位名稱調整(Screen)", Adjustment::File::ScreenProgram}},
        files};
}

} // namespace

void registerMailingScreen(Registry& registry)
{
    registry.add<MailingScreen>("plabelc").modal();
    registry.add<CountWindow>("plabbroc");
    registry.add("scr_plabelc", adjustment());
}

} // namespace kevra
