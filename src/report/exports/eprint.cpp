/*
 * Lays a report out as spreadsheet rows: titles first, then a row for each record, with a subtotal
 * row where a group ends and a closing row at the end. Hook programs can replace or add to these
 * steps, and they share the next free row with the C++ side through the script variable nrow. The
 * workbook is built in memory and reaches the disk only when the whole run has succeeded.
 */
#include "report/exports/eprint.h"

#include "platform/desktop.h"
#include "platform/whole_file.h"
#include "report/engine/expression.h"
#include "report/exports/listing_rows.h"
#include "report/exports/report_script.h"

namespace kevra {
namespace {

constexpr auto BuiltIn = "*";
constexpr int BoxedRow = 2;
constexpr int CustomerRowColumns = 7;

std::vector<ListingColumn> columnsOf(const Listing& listing)
{
    std::vector<ListingColumn> columns;
    // Without descriptors one empty descriptor is parsed, because groupKey() takes the first
    // column and so needs one to exist.
    for (const QString& descriptor : listing.cFldtype.isEmpty() ? QStringList("") : listing.cFldtype) {
        const auto column = ListingColumn::parse(descriptor);
        if (!column)
            throw Error((listing.english ? "Field is set to the malformed!" : "欄位設定格式錯誤!") + descriptor);
        columns.push_back(*column);
    }
    return columns;
}

class ListingRun {
public:
    ListingRun(const Listing& listing, const Report& report, const ReportStyle& style)
        : m_listing(listing), m_report(report), m_style(style), m_columns(columnsOf(listing)), m_names(report, style),
          m_sheet(style.dateFormat), m_subtotals(m_columns.size()), m_totals(m_columns.size())
    {
        std::vector<double> widths;
        std::ranges::transform(m_columns, std::back_inserter(widths), &ListingColumn::width);
        m_sheet.setColumnWidths(widths);
        m_sheet.hideGrid();
    }

    QByteArray run()
    {
        // Set before the titles, since title hooks are handed the key too, and the first
        // comparison in the loop needs it.
        m_key = groupKey();
        listtitle();
        while (m_record < m_names.rowCount() && !m_stopped && !evaluate(m_listing.cEndstatus).flag()) {
            listRecord();
            ++m_record;
            // m_record has already moved on, so groupKey() reads the next record: with keys A, A,
            // B and cSubmark 1, groups end after the second and the third record. The end is
            // tested first because there is no next record to compare with.
            if (m_listing.cSubmark > 0 && (m_record == m_names.rowCount() || groupKey() != m_key))
                endGroup();
        }
        // The end row follows an early stop as well.
        if (m_listing.cEndprg == BuiltIn)
            eprint_e();
        else
            runHook(m_listing.cEndprg);
        return m_sheet.toXlsx();
    }

private:
    // After the loop m_record equals the row count, so the end row and its hook see the last
    // record again: of 3 records, 3 becomes 2. Without records the result is -1, and runHook()
    // passes an empty row instead of indexing.
    int currentRecord() const { return std::min(m_record, m_names.rowCount() - 1); }
    int columnCount() const { return int(m_columns.size()); }
    Value groupKey() { return evaluate(m_columns.front().expression); }
    QString companyText(const char* name) { return evaluate(name).text().trimmed(); }

    // Compiles an expression once and keeps it by its text, as the same few are evaluated for
    // record after record. The scope is the whole report, even inside a group. An error is thrown
    // again with the expression in front, so that the user can tell which one failed.
    Value evaluate(const QString& expression)
    {
        if (expression.isEmpty())
            return {};
        try {
            if (!m_formulas.contains(expression))
                m_formulas.insert(expression, compileExpression(expression, m_names));
            const RowSpan all{0, m_names.rowCount()};
            return m_formulas[expression]({.row = currentRecord(), .scope = all, .innermost = all});
        } catch (const Error& error) {
            throw Error(QString("運算式「%1」:%2").arg(expression, error.message()));
        }
    }

    void listdata(const ListingRow& row)
    {
        // m_nrow counts from 1 and the sheet from 0: at 5 the row goes to index 4 and m_nrow
        // becomes 6.
        row.writeInto(m_sheet, m_nrow++ - 1, m_style.dateFormat,
                      [this](const QString& text) { return evaluate(text); });
    }

    void writeCentred(const QString& text, float size, bool bold)
    {
        // An nmidcol of 0 or less falls back to the first column.
        m_sheet.set(m_nrow++ - 1, std::max(1, m_listing.nmidcol) - 1, text,
                    {.font = TitleFont, .size = size, .bold = bold, .align = Align::Center});
    }

    void writeTitleBlock()
    {
        writeCentred(companyText("_xtitle"), 18, true);
        if (const QString address = companyText("_xaddress"); !address.isEmpty())
            writeCentred(address + "     TEL:" + companyText("_xtel") + "     FAX:" + companyText("_xfax"), 9, false);
        m_sheet.set(m_nrow++ - 1, 0, "列印日期:" + companyText("text(_xtoday)") + "/頁次:1",
                    {.font = TitleFont, .size = 10});
    }

    // A hook that is set replaces the built-in title or function line. cHeadprg runs only when
    // there are no header lines, and cContentprg only when the caption row is turned off; it must
    // then move nrow itself if it writes rows with setCell.
    void listtitle()
    {
        if (!runHook(m_listing.cTitleprg))
            writeTitleBlock();
        if (!runHook(m_listing.cFuncprg))
            writeCentred(m_listing.cfunction, 14, true);
        for (const QString& line : m_listing.cHead) {
            const bool wraps = line.startsWith(u'!');
            // The flag counts as 1 or 0 here, so just the leading "!" is cut off.
            m_sheet.set(m_nrow++ - 1, 0, line.sliced(wraps), {.font = TitleFont, .size = 11, .wraps = wraps});
        }
        if (m_listing.cHead.isEmpty())
            runHook(m_listing.cHeadprg);
        if (!m_listing.ncontentline) {
            runHook(m_listing.cContentprg);
            return;
        }
        for (int i = 0; i < columnCount(); ++i)
            m_sheet.set(m_nrow - 1, i, m_columns[i].caption, m_columns[i].captionStyle());
        ++m_nrow;
    }

    void listRecord()
    {
        ++m_ncounter;
        ++m_nsubcounter;
        QStringList fields;
        // With cSubmark 2, the first two columns are filled on a group's first row and "NULL"
        // after it. This relies on endGroup() setting m_nsubcounter back to 0.
        for (int i = 0; i < columnCount(); ++i)
            fields << m_columns[i].field(i < m_listing.cSubmark && m_nsubcounter > 1 ? "NULL"
                                                                                     : m_columns[i].expression);
        if (!m_listing.cPlistprg.isEmpty()) {
            script().set("csavedata", rowRecord(fields));
            runHook(m_listing.cPlistprg);
            // The hook edits the row as one text. Only a changed text is split into fields again;
            // otherwise the original fields are used as they were.
            if (const QString record = script().get("csavedata").toString(); record != rowRecord(fields))
                fields = recordFields(record);
        }
        listdata({fields, columnCount(), m_listing.nlinetype});
        runHook(m_listing.cListprg);
        for (int i = 0; i < columnCount(); ++i) {
            if (m_columns[i].isSummed) {
                // Each term is rounded before it is added: at 2 decimals, 1.004 twice gives 2.00,
                // not 2.01. It comes from the column's expression, so what cPlistprg changes in
                // the row does not reach the sums. Both row hooks have run by now and saw sums
                // without this record.
                const Decimal term = evaluate(m_columns[i].expression).number().rounded(m_columns[i].decimals);
                m_subtotals[i] += term;
                m_totals[i] += term;
            }
        }
    }

    // The subtotal is written before the key, sums and count are renewed, because the row and its
    // hook need those of the closed group. The hook's "row" is already the next group's first
    // record, or the last record at the end of the report.
    void endGroup()
    {
        ++m_nsubno;
        if (m_listing.cSubtotprg == BuiltIn)
            eprint_s();
        else
            runHook(m_listing.cSubtotprg);
        m_key = groupKey();
        std::ranges::fill(m_subtotals, Decimal());
        m_nsubcounter = 0;
    }

    // Columns before the label get the placeholder, and the label column shows the count even if
    // it is summed. A count of 3 is padded to four places, as in "@Total:   3 records"; a sum of
    // 12.5 becomes "$12.5".
    void writeSums(int labelColumn, const QString& label, int count, const std::vector<Decimal>& sums, int borderType)
    {
        QStringList fields(labelColumn, Placeholder);
        for (int i = labelColumn; i < columnCount(); ++i) {
            const QString counted =
                QString("@%1%2 %3").arg(label).arg(count, 4).arg(m_listing.english ? "records" : "筆");
            fields << m_columns[i].field(i == labelColumn        ? counted
                                         : m_columns[i].isSummed ? u'$' + sums[i].toString()
                                                                 : "NULL");
        }
        listdata({fields, columnCount(), borderType});
    }

    void eprint_s()
    {
        // Border type 0 on the data rows carries over to the subtotals, whereas the total is boxed
        // in any case.
        writeSums(1, m_listing.english ? "Subtotal:" : "小計:共", m_nsubcounter, m_subtotals,
                  m_listing.nlinetype == 0 ? 0 : BoxedRow);
    }

    void eprint_e() { writeSums(0, m_listing.english ? "Total:" : "總計:共", m_ncounter, m_totals, BoxedRow); }

    // Called from hook programs only; it writes seven cells, however many columns the listing has.
    void eprint_l()
    {
        QStringList fields(CustomerRowColumns, Placeholder);
        fields[1] = "00,00,ctmname";
        listdata({fields, CustomerRowColumns, BoxedRow});
    }

    /// The program may move `nrow` itself, so it is read before and written after.
    template <class Write>
    QJSValue rowWriter(Write write)
    {
        // A program that sets nrow to 10 and calls eprint_s() gets its row in 10 and then finds
        // nrow at 11.
        return m_script->function([this, write](const QJSValueList& arguments) {
            m_nrow = m_script->get("nrow").toInt();
            write(arguments);
            m_script->set("nrow", m_nrow);
        });
    }

    // Made on first use, so a listing without hooks starts no script engine. What stays the same
    // during the run is set here once; runHook() sets what changes. m_script has to be assigned
    // before rowWriter() is called, which uses it.
    ReportScript& script()
    {
        if (m_script)
            return *m_script;
        m_script = std::make_unique<ReportScript>();
        m_script->set("values", m_script->object(m_report.values));
        m_script->set("cexitmark", "");
        m_script->set("nfieldn", columnCount());
        m_script->set("cfldtype", m_script->engine().toScriptValue(m_listing.cFldtype));
        m_script->set("eprint_e", rowWriter([this](auto&&) { eprint_e(); }));
        m_script->set("eprint_s", rowWriter([this](auto&&) { eprint_s(); }));
        m_script->set("eprint_l", rowWriter([this](auto&&) { eprint_l(); }));
        m_script->set(
            "listdata", rowWriter([this](const QJSValueList& a) {
                // A program passes the cell count before the record, and may leave out the border
                // type, which is then 1.
                listdata({recordFields(a[1].toString()), a[0].toInt(), a[2].isUndefined() ? 1 : a[2].toInt()});
            }));
        QJSValue excel = m_script->engine().newObject();
        excel.setProperty("setCell", m_script->function([this](const QJSValueList& a) {
            // Rows and columns count from 1 for the program. Unlike listdata, this leaves nrow
            // alone.
            m_sheet.set(a[0].toInt() - 1, a[1].toInt() - 1, fromScript(a[2]));
        }));
        m_script->set("omyexcel", excel);
        return *m_script;
    }

    // Programs get a copy in doubles, so nothing they do to it alters the exact sums.
    QJSValue arrayOf(const std::vector<Decimal>& sums)
    {
        QJSValue array = script().engine().newArray();
        for (quint32 i = 0; i < sums.size(); ++i)
            array.setProperty(i, sums[i].toDouble());
        return array;
    }

    /// False when the hook is not set.
    bool runHook(const QString& name)
    {
        if (name.isEmpty())
            return false;
        ReportScript& hook = script();
        // These are set afresh for each hook. Of the variables, only nrow and cexitmark are read
        // back here, so a program cannot change the counters or the key.
        hook.set("nrow", m_nrow);
        hook.set("ncounter", m_ncounter);
        hook.set("nsubcounter", m_nsubcounter);
        hook.set("nsubno", m_nsubno);
        hook.set("asubsum", arrayOf(m_subtotals));
        hook.set("atotsum", arrayOf(m_totals));
        hook.set("groupkey", toScript(hook.engine(), m_key));
        hook.set("row", hook.object(m_report.rows.empty() ? Row() : m_report.rows[currentRecord()]));
        hook.run(m_listing.programPath ? m_listing.programPath(name) : name);
        m_nrow = hook.get("nrow").toInt();
        // Once a hook has asked to stop, later hooks cannot take it back.
        m_stopped |= hook.get("cexitmark").toString() == "1";
        return true;
    }

    const Listing& m_listing;
    const Report& m_report;
    const ReportStyle& m_style;
    // Must stay declared before the sums, which take their size from it during construction.
    const std::vector<ListingColumn> m_columns;
    Names m_names;
    QHash<QString, Formula> m_formulas;
    Sheet m_sheet;
    std::unique_ptr<ReportScript> m_script;

    int m_record = 0;
    int m_nrow = 1;
    int m_ncounter = 0;
    int m_nsubcounter = 0;
    int m_nsubno = 0;
    std::vector<Decimal> m_subtotals;
    std::vector<Decimal> m_totals;
    Value m_key;
    bool m_stopped = false;
};

} // namespace

void writeListing(const Listing& listing, const Report& report, const ReportStyle& style, const QString& path)
{
    ListingRun run(listing, report, style);
    if (listing.showStatus)
        listing.showStatus(listing.english ? "MS.Excel please wait for data conversion...."
                                           : "MS.Excel資料轉檔中,請稍待...........");
    // run() finishes before the file is touched, so an error in an expression or a hook leaves an
    // existing file as it was.
    writeWholeFile(path, run.run());
}

void eprint(const Listing& listing, const Report& report, const ReportStyle& style, const QString& path)
{
    writeListing(listing, report, style, path);
    openWithDesktop(path);
}

} // namespace kevra
