/*
 * Lets the user load serials by criteria, tick some of them and print their warranty certificates.
 * The criteria record goes to certificateList(), whose rows fill the list behind the grid; the
 * ticks are kept in those same rows. On output the rows and criteria go to certificates(), the
 * report is produced, and then its serials are marked as printed. Loading has to come before
 * ticking, since a new load replaces the rows and their ticks.
 */
#include "framework/screens.h"
#include "serials/reports/certificates.h"
#include "serials/screens/screens.h"

namespace kevra {

namespace {

using namespace certificate;

// The order counts twice: the layout choice shows these captions, and the registration numbers
// them from 1, so "A5" goes with rppdsn1 and "套表" with rppdsn3.
const QStringList LayoutCaptions{"A5", "自訂", "套表"};

/// The list that a load fills, here so that it exists before the window that shows it.
struct CertificateList {
    Rows listed;
};

Item criteria(Rows& listed, Hook load, Hook tickAll, Hook untickAll)
{
    const auto phrased = [](const QString& caption, const Column& field) {
        return getkey(caption, field).keepCase().phrases("子件序號");
    };
    // clang-format off
    // A range is as wide as two pairs of the lines below it.
    const Form form{
        pchoice_w("產品序號 從", firstSerial, lastSerial, pdsn::sno, "seekpdsn").span(2), br,
        pchoice_w("產品代號 從", firstItem, lastItem, goods::goodno, "seekgood", RangeStart::Blank).span(2), br,
        range(getkey("批　　號 從", firstLot).keepCase().lowest(pdsn::lotno),
              getkey("至", lastLot).keepCase().highest(pdsn::lotno)).span(2), br,
        range(getkey("建檔日期 從", firstDate).lowest(pdsn::datadate), getkey("至", lastDate).highest(pdsn::datadate)), br,
        getkey("廠　　牌", brand).keepCase(), getkey("型　　別", type).keepCase(), br,
        phrased("子件序號1", part1), phrased("子件序號2", part2), br,
        opkey("資料型態", printed, {"已列印", "未列印", "全部"}).initially(1).span(2), br,
        opkey("報表格式", layout, LayoutCaptions).initially(1).note("註:自訂格式為31cm*10.6cm").span(2)};
    const GridSpec list = xbrowse(listed, {
        chkbox("選取", ticked), shown("產品序號", pdsn::sno).width(16), shown("保固止日", pdsn::wddate),
        shown("建檔日期", pdsn::datadate), shown("產品名稱", pdsn::goodname).width(18), shown("規格", pdsn::spec).width(12),
        shown("廠牌", pdsn::model).width(8), shown("型別", pdsn::size1).width(8), shown("子件1", pdsn::mchno1),
        shown("子件2", pdsn::mchno2), shown("客戶名稱", pdsn::ctmname).width(14),
        chkbox("已列印", pdsn::pmark).readOnly()}).visibleRows(10);
    return Stack{form,
                 Strip{scmdbtn("代入資料", std::move(load)).key('L').icon("go-down"),
                       scmdbtn("全選", std::move(tickAll)).key('A').icon("edit-select-all"),
                       scmdbtn("全不選", std::move(untickAll)).key('N').icon("edit-select-none"), stretch},
                 list};
    // clang-format on
}

// Bases are built in the order named here, so the list exists when criteria() binds a reference to
// it for the ReportScreen base. Swapping the two would hand over a list not yet constructed.
class CertificatePrint : private CertificateList, public ReportScreen {
public:
    // The hooks only capture this while the base is being built; they run when a button is
    // pressed, on a complete window.
    explicit CertificatePrint(const Opening& opening)
        : ReportScreen(opening, {.title = "保固證書列印處理",
                                 .criteria = criteria(
                                     listed, [this] { load(); }, [this] { tickEvery(1); }, [this] { tickEvery(0); }),
                                 // What the designer and the tour see: every serial listed.
                                 .build =
                                     [](Context& context, const Row& criteria) {
                                         // No user ticks anything on this path, so it loads its
                                         // own list and ticks each row; output() works from the
                                         // listed rows instead.
                                         Rows rows = certificateList(context.db(), criteria);
                                         for (Row& row : rows)
                                             row.set(ticked, 1);
                                         return certificates(criteria, rows);
                                     },
                                 .emptyMessage = "無此資料"})
    {
    }

private:
    void load()
    {
        // The list is replaced before the check, so a search without hits also clears the earlier
        // rows.
        listed = certificateList(db(), record());
        if (listed.empty())
            throw Refusal("無此期間資料", Refusal::Tone::Stop);
    }

    void tickEvery(int tick)
    {
        for (Row& row : listed)
            row.set(ticked, tick);
    }

    /// The certificates hold the marks from before; the serials are marked once output has been produced, also
    /// when it was only previewed or exported.
    void output(Output to, PageRange pages) override
    {
        // An empty report is refused here, before anything is output or marked.
        Report report = certificates(record(), listed);
        if (report.rows.empty())
            throw Refusal("無此資料", Refusal::Tone::Stop);
        // The criteria join the report's values before xReport2() takes the report.
        for (const Column& criterion : record().columns())
            report.values.put(criterion, record().value(criterion));
        xReport2(*this, to, report, pages);
        // Comes last, so that an exception during output leaves the serials unmarked.
        markCertificatesPrinted(context(), report.rows);
    }
};

} // namespace

void registerCertificatePrint(Registry& registry)
{
    registry.add<CertificatePrint>("ppdsn");
    Adjustment::Variants layouts;
    for (int number = 1; const QString& caption : LayoutCaptions)
        layouts.emplace_back(caption, QString("rppdsn%1").arg(number++));
    registry.add("scr_ppdsn", printAdjustment("調整處理視窗", layouts));
}

} // namespace kevra
