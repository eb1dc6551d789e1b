/*
 * Turns a stored payment into a report of header values and rows of text. paymentPrint() finds the
 * header by number, then appends a section for the purchases and one for the returns that the
 * payment's lines name. Each section first gathers its documents as values, adding up amounts as
 * they come, and only then writes its heading, titles, documents and totals as text cells. The
 * order of the two append calls is the order of the sections.
 */
#include "purchasing/reports/payment_print.h"

#include "purchasing/rules/open_items.h"
#include "schema/views.h"

namespace kevra {

namespace {

constexpr int CellWidth = 20;
constexpr Field<QString> Cells[] = {textField("col1", CellWidth), textField("col2", CellWidth),
                                    textField("col3", CellWidth), textField("col4", CellWidth),
                                    textField("col5", CellWidth), textField("col6", CellWidth),
                                    textField("col7", CellWidth), textField("col8", CellWidth)};
// The last cell of a heading row doubles as its mark, so a heading's own text must not reach the
// eighth cell.
constexpr Field<QString> HeadingMark = Cells[7];

/// A heading, column titles, a row for each document, and the totals of the columns that hold amounts.
class Section {
public:
    using Values = std::vector<Value>;

    explicit Section(const Settings& settings) : m_settings(settings) {}

    // Adds a document to the section and its numbers to the totals. Each amount is rounded before
    // it is added, to the decimals that text() prints: with none, 10.4 and 10.4 total 20, not 21.
    void add(Values values)
    {
        // Widens the totals to the longest document so far; the label in the first cell stays.
        m_totals.resize(std::max(m_totals.size(), values.size()));
        for (size_t index = 0; index < values.size(); ++index) {
            if (values[index].isNumber())
                m_totals[index] = m_totals[index].number() + values[index].number().rounded(decimals());
        }
        m_documents.push_back(std::move(values));
    }

    void appendTo(Rows& rows, const QString& heading, const Values& titles) const
    {
        // Without documents not even the heading is written, which is how a payment without lines
        // comes to have no rows.
        if (m_documents.empty())
            return;
        rows.push_back(row({heading}).set(HeadingMark, "01"));
        rows.push_back(row(titles));
        for (const Values& document : m_documents)
            rows.push_back(row(document));
        rows.push_back(row(m_totals));
    }

private:
    int decimals() const { return m_settings.decimals().amount; }

    QString text(const Value& value) const
    {
        if (value.isNumber())
            return value.number().toGrouped(decimals()).rightJustified(CellWidth);
        return value.isDate() ? formatDate(value.date(), m_settings.dateFormat()) : value.text();
    }

    Row row(Values values) const
    {
        // Short lists are padded with empty values to all eight cells, so each row has the same
        // columns; a longer one would be cut.
        values.resize(std::size(Cells));
        Row row;
        for (size_t index = 0; index < values.size(); ++index)
            row.put(Cells[index], text(values[index]));
        return row;
    }

    const Settings& m_settings;
    std::vector<Values> m_documents;
    Values m_totals{"合計"};
};

void appendPurchases(Context& context, const QString& payment, Rows& rows)
{
    Section section(context.settings);
    for (const Row& line : context.db().rows(views::cashotra_v.query(payment))) {
        const QString number = line[cashotra::tradeno];
        const Decimal discount = line[cashotra::tdis];
        const Decimal paid = line[cashotra::tpay];
        // A purchase that is gone leaves its date and amounts blank, as texts that add nothing to
        // the totals, while the discount and the paid sum keep their columns and still count.
        if (const std::optional<Row> found = context.db().find(inp::tradeno, number))
            section.add(
                {number, (*found)[inp::tradedate], (*found)[inp::tamount], unpaidAmount(*found), discount, paid});
        else
            section.add({number, "", "", "", discount, paid});
    }
    section.appendTo(rows, "進貨資料",
                     {"進貨單號", "進貨日期", "進貨金額", "未收款金額", "本筆折讓金額", "沖帳總額(含折讓)"});
}

void appendReturns(Context& context, const QString& payment, Rows& rows)
{
    using namespace inpback;
    Section section(context.settings);
    for (const Row& line : context.db().rows(views::cashotrb_v.query(payment))) {
        const QString number = line[cashotrb::tradeno];
        if (const std::optional<Row> found = context.db().find(tradeno, number))
            section.add({number, (*found)[tradedate], (*found)[tamount], (*found)[otradeno], (*found)[pono]});
        else
            section.add({number});
    }
    section.appendTo(rows, "退貨資料", {"退貨單號", "退貨日期", "退貨金額", "進貨單號", "採購單號"});
}

Row valuesOf(Database& database, const Row& header)
{
    using namespace cashout;
    return {{textField("cCashino"), header[cashino]},
            {dateField("dDatadate"), header[datadate]},
            {textField("csupno"), header[supno]},
            {textField("csupname"), database.lookup(sup::supname, sup::supno == header[supno])},
            {textField("cCurtype"), header[curtype]},
            {numberField("nExrate"), header[exrate]},
            {textField("cMonthsec"), header[monthsec]},
            {numberField("nCashpay"), header[cashpay]},
            {numberField("nCheckpay"), header[checkpay]},
            {numberField("nDispay"), header[dispay]},
            {numberField("nPrepay"), header[prepay]},
            {numberField("nBackpay"), header[backpay]},
            {numberField("nTotpay"), header[totpay]}};
}

} // namespace

Report paymentPrint(Context& context, const QString& number)
{
    Report report{.layout = "rpcashout"};
    // An unknown number gives a report with the layout alone, without values or rows.
    if (const std::optional<Row> header = context.db().find(cashout::cashino, number)) {
        report.values = valuesOf(context.db(), *header);
        appendPurchases(context, number, report.rows);
        appendReturns(context, number, report.rows);
    }
    return report;
}

} // namespace kevra
