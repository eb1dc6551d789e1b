#include "platform/workbook_reader.h"

#include "base/error.h"
#include "platform/compound_file.h"
#include "platform/whole_file.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <freexl.h>
#include <zip.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace kevra {

class WorkbookRows::Sheet {
public:
    virtual ~Sheet() = default;
    virtual bool next(std::vector<Value>& cells) = 0;
    virtual int permille() const = 0;
};

namespace {

// As far as a spreadsheet goes.
constexpr qsizetype MostRows = 1'048'576;
constexpr qsizetype MostColumns = 16'384;

[[noreturn]] void damaged(const QString& why, const QString& said = {})
{
    throw Error("活頁簿檔案有誤:" + why, said);
}

/// The reader's own words go to the log; the user reads which part is damaged.
[[noreturn]] void damagedPart(const QString& part, const QXmlStreamReader& xml)
{
    damaged(part + "的內容已損壞", QString("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
}

void put(std::vector<Value>& cells, qsizetype column, Value value)
{
    if (column < 0 || column >= MostColumns)
        damaged("儲存格位置不明");
    if (qsizetype(cells.size()) <= column)
        cells.resize(column + 1);
    cells[column] = std::move(value);
}

/// A number too large for a Decimal stays the text it was written as, for the reader to refuse as it refuses any
/// text that is no number.
Value numberOf(const QString& text)
{
    const std::optional<Decimal> number = Decimal::parse(text.trimmed());
    if (!number) {
        // Written as 1.5E-3 and the like; a spreadsheet's numbers carry fifteen digits at most.
        bool isNumber = false;
        const double value = text.toDouble(&isNumber);
        if (!isNumber)
            damaged("數值「" + text + "」");
        if (const std::optional<Decimal> fixed = Decimal::parse(QString::number(value, 'f', 6)))
            return *fixed;
        return text.trimmed();
    }
    return *number;
}

// The Office Open XML workbook: a zip of XML parts.

class Archive {
public:
    explicit Archive(const QString& path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip)
            damaged("不是完整的壓縮檔");
    }
    ~Archive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    zip_t* zip() const { return m_zip; }

private:
    zip_t* m_zip = nullptr;
};

/// A part of the archive, inflated as it is read: a worksheet may be hundreds of megabytes of XML.
class Part : public QIODevice {
public:
    /// Closed when the archive has no such part.
    Part(const Archive& archive, const QString& name)
    {
        const QByteArray path = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive.zip(), path.constData(), 0, &stat) != 0)
            return;
        if (!(stat.valid & ZIP_STAT_SIZE))
            damaged(name);
        m_file = zip_fopen(archive.zip(), path.constData(), 0);
        if (!m_file)
            damaged(name);
        m_size = qint64(stat.size);
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~Part() override
    {
        if (m_file)
            zip_fclose(m_file);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_size - m_inflated + QIODevice::bytesAvailable(); }
    /// Of its inflated bytes.
    int permille() const { return m_size > 0 ? int(m_inflated * 1000 / m_size) : 1000; }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        const zip_int64_t read = zip_fread(m_file, data, zip_uint64_t(most));
        if (read < 0)
            return -1;
        m_inflated += read;
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* m_file = nullptr;
    qint64 m_size = 0;
    qint64 m_inflated = 0;
};

/// The whole of a small part; empty when it is missing.
QByteArray contentsOf(const Archive& archive, const QString& name)
{
    Part part(archive, name);
    if (!part.isOpen())
        return {};
    const QByteArray bytes = part.readAll();
    if (part.bytesAvailable() > 0)
        damaged(name);
    return bytes;
}

/// The text of an element that holds runs of text, such as `<si>` or `<is>`: all its `<t>`, phonetic runs left out.
QString runsOf(QXmlStreamReader& xml)
{
    QString text;
    const QString element = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == u"rPh")
            ++phonetic;
        else if (token == QXmlStreamReader::EndElement && xml.name() == u"rPh")
            --phonetic;
        else if (token == QXmlStreamReader::StartElement && xml.name() == u"t" && phonetic == 0)
            text += xml.readElementText();
        else if (token == QXmlStreamReader::EndElement && xml.name() == element)
            break;
    }
    return text;
}

/// `reading` is told now and then: a workbook of a million rows holds a million texts or more.
QStringList sharedStrings(const Archive& archive, const std::function<void()>& reading)
{
    constexpr qsizetype TextsBetweenCalls = 50'000;
    QStringList strings;
    Part part(archive, "xl/sharedStrings.xml");
    if (!part.isOpen())
        return strings;
    QXmlStreamReader xml(&part);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") {
            strings << runsOf(xml);
            if (reading && strings.size() % TextsBetweenCalls == 0)
                reading();
        }
    }
    if (xml.hasError())
        damagedPart("共用字串表", xml);
    return strings;
}

/// The part of the first worksheet, by way of the workbook's relations.
QString firstSheet(const Archive& archive)
{
    QString id;
    QXmlStreamReader workbook(contentsOf(archive, "xl/workbook.xml"));
    while (!workbook.atEnd() && id.isEmpty()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == u"sheet") {
            for (const QXmlStreamAttribute& attribute : workbook.attributes()) {
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            }
        }
    }
    if (id.isEmpty())
        damaged("沒有工作表");
    QXmlStreamReader relations(contentsOf(archive, "xl/_rels/workbook.xml.rels"));
    while (!relations.atEnd()) {
        if (relations.readNext() == QXmlStreamReader::StartElement && relations.name() == u"Relationship"
            && relations.attributes().value("Id") == id) {
            const QString target = relations.attributes().value("Target").toString();
            return target.startsWith('/') ? target.mid(1) : "xl/" + target;
        }
    }
    damaged("找不到工作表");
}

/// "BC12" as its column, from 0.
qsizetype columnOf(QStringView reference)
{
    qsizetype column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter() || column > MostColumns)
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

class OpenXmlSheet : public WorkbookRows::Sheet {
public:
    OpenXmlSheet(const QString& path, const std::function<void()>& reading)
        : m_archive(path), m_strings(sharedStrings(m_archive, reading)), m_part(m_archive, firstSheet(m_archive)),
          m_xml(&m_part)
    {
        if (!m_part.isOpen())
            damaged("找不到工作表");
    }

    bool next(std::vector<Value>& cells) override
    {
        cells.clear();
        // The row found last is still to come while it lies ahead.
        if (m_heldRow <= m_row && !findRow())
            return false;
        // A row that the sheet leaves out is an empty one.
        if (m_heldRow > ++m_row)
            return true;
        readCells(cells);
        return true;
    }

    int permille() const override { return m_part.permille(); }

private:
    bool findRow()
    {
        while (!m_xml.atEnd()) {
            if (m_xml.readNext() != QXmlStreamReader::StartElement || m_xml.name() != u"row")
                continue;
            const QStringView number = m_xml.attributes().value("r");
            m_heldRow = number.isEmpty() ? m_row + 1 : number.toLongLong() - 1;
            // Rows come in their order, each once.
            if (m_heldRow <= m_row || m_heldRow >= MostRows)
                damaged("儲存格位置不明");
            return true;
        }
        if (m_xml.hasError())
            damagedPart("工作表", m_xml);
        return false;
    }

    void readCells(std::vector<Value>& cells)
    {
        qsizetype column = -1;
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::EndElement && m_xml.name() == u"row")
                return;
            if (token != QXmlStreamReader::StartElement || m_xml.name() != u"c")
                continue;
            const QStringView reference = m_xml.attributes().value("r");
            column = reference.isEmpty() ? column + 1 : columnOf(reference);
            const QString type = m_xml.attributes().value("t").toString();
            QString raw;
            while (!m_xml.atEnd()) {
                const auto inner = m_xml.readNext();
                if (inner == QXmlStreamReader::StartElement && m_xml.name() == u"v")
                    raw = m_xml.readElementText();
                else if (inner == QXmlStreamReader::StartElement && m_xml.name() == u"is")
                    raw = runsOf(m_xml);
                else if (inner == QXmlStreamReader::EndElement && m_xml.name() == u"c")
                    break;
            }
            if (raw.isEmpty())
                continue;
            if (type == u"s") {
                bool isIndex = false;
                const qsizetype index = raw.toLongLong(&isIndex);
                if (!isIndex || index < 0 || index >= m_strings.size())
                    damaged("共用字串");
                put(cells, column, m_strings[index]);
            } else if (type.isEmpty() || type == u"n") {
                put(cells, column, numberOf(raw));
            } else {
                put(cells, column, raw);
            }
        }
        if (m_xml.hasError())
            damagedPart("工作表", m_xml);
    }

    Archive m_archive;
    const QStringList m_strings;
    Part m_part;
    QXmlStreamReader m_xml;
    qsizetype m_row = -1;
    qsizetype m_heldRow = -1;
};

// The older binary workbook, read by FreeXL.

using Place = std::pair<unsigned int, unsigned int>;

/// A number as the records store it in 30 bits: an integer or the high half of a double, either perhaps times 100.
double fromRk(quint32 rk)
{
    double value = 0;
    if (rk & 2) {
        value = static_cast<qint32>(rk) >> 2;
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 1 ? value / 100 : value;
}

/// The numbers of the first worksheet's cells, by row and column, as its records hold them. FreeXL gives a cell
/// formatted as a date only as the date it makes of the number, and makes 9999-11-01 of 9999-12-31 and 1900-01-01
/// of what is no date at all, so such a cell is read from here.
std::map<Place, double> cellNumbers(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileFailure(file, FileUse::Read);
    const QByteArray contents = file.readAll();
    QByteArray book = compoundStream(contents, u"Workbook");
    if (book.isEmpty())
        book = compoundStream(contents, u"Book");
    const auto records = [&](qsizetype from, const std::function<bool(quint16, QByteArrayView)>& take) {
        for (qsizetype at = from; at + 4 <= book.size();) {
            const quint16 type = qFromLittleEndian<quint16>(book.constData() + at);
            const quint16 size = qFromLittleEndian<quint16>(book.constData() + at + 2);
            if (at + 4 + size > book.size())
                damaged("儲存格");
            if (!take(type, QByteArrayView(book).sliced(at + 4, size)))
                return;
            at += 4 + size;
        }
    };
    constexpr quint16 EndOfPart = 0x000A, SheetList = 0x0085, Number = 0x0203, Rk = 0x027E, Rks = 0x00BD,
                      Formula = 0x0006;
    const auto u16 = [](QByteArrayView data, qsizetype at) { return qFromLittleEndian<quint16>(data.data() + at); };
    const auto u32 = [](QByteArrayView data, qsizetype at) { return qFromLittleEndian<quint32>(data.data() + at); };
    const auto real = [](QByteArrayView data, qsizetype at) {
        double value = 0;
        std::memcpy(&value, data.data() + at, sizeof value);
        return value;
    };

    std::optional<qsizetype> sheet;
    records(0, [&](quint16 type, QByteArrayView data) {
        // The first worksheet, not a chart or macro sheet.
        if (type == SheetList && data.size() >= 6 && quint8(data[5]) == 0)
            sheet = u32(data, 0);
        return type != EndOfPart && !sheet;
    });
    if (!sheet)
        damaged("沒有工作表");
    std::map<Place, double> numbers;
    records(*sheet, [&](quint16 type, QByteArrayView data) {
        if (type == Number && data.size() >= 14) {
            numbers[{u16(data, 0), u16(data, 2)}] = real(data, 6);
        } else if (type == Rk && data.size() >= 10) {
            numbers[{u16(data, 0), u16(data, 2)}] = fromRk(u32(data, 6));
        } else if (type == Rks && data.size() >= 6) {
            for (qsizetype at = 4, column = u16(data, 2); at + 6 <= data.size() - 2; at += 6, ++column)
                numbers[{u16(data, 0), unsigned(column)}] = fromRk(u32(data, at + 2));
        } else if (type == Formula && data.size() >= 14 && u16(data, 12) != 0xFFFF) {
            // The result last worked out; 0xFFFF at its end marks one that is no number.
            numbers[{u16(data, 0), u16(data, 2)}] = real(data, 6);
        }
        return type != EndOfPart;
    });
    return numbers;
}

class BinarySheet : public WorkbookRows::Sheet {
public:
    explicit BinarySheet(const QString& path) : m_path(path)
    {
        const void* handle = nullptr;
        const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
        m_handle.reset(handle);
        if (opened != FREEXL_OK)
            damaged("不是完整的 Excel 檔");
        if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &m_rowCount, &m_columnCount) != FREEXL_OK)
            damaged("沒有工作表");
    }

    bool next(std::vector<Value>& cells) override
    {
        cells.clear();
        if (m_row >= m_rowCount)
            return false;
        const unsigned int row = m_row++;
        for (unsigned short column = 0; column < m_columnCount; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(m_handle.get(), row, column, &cell) != FREEXL_OK)
                damaged("儲存格");
            switch (cell.type) {
            case FREEXL_CELL_INT:
                put(cells, column, Decimal(cell.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                put(cells, column, numberOf(QString::number(cell.value.double_value, 'g', 15)));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME: {
                // As in a workbook of the newer kind, a date is its day number, for the reader to check.
                if (!m_numbers)
                    m_numbers = cellNumbers(m_path);
                const auto found = m_numbers->find({row, column});
                if (found == m_numbers->end())
                    damaged("儲存格");
                put(cells, column, numberOf(QString::number(found->second, 'g', 15)));
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME:
                put(cells, column, QString::fromUtf8(cell.value.text_value));
                break;
            default:
                break;
            }
        }
        return true;
    }

    int permille() const override { return m_rowCount > 0 ? int(qint64(m_row) * 1000 / m_rowCount) : 1000; }

private:
    struct Closer {
        void operator()(const void* handle) const { freexl_close(handle); }
    };

    QString m_path;
    std::unique_ptr<const void, Closer> m_handle;
    unsigned int m_rowCount = 0;
    unsigned short m_columnCount = 0;
    unsigned int m_row = 0;
    std::optional<std::map<Place, double>> m_numbers;
};

} // namespace

WorkbookRows::WorkbookRows(const QString& path, const std::function<void()>& reading)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileFailure(file, FileUse::Read);
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        m_sheet = std::make_unique<OpenXmlSheet>(path, reading);
    else if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        m_sheet = std::make_unique<BinarySheet>(path);
    else
        damaged("不是 Excel 活頁簿");
}

WorkbookRows::~WorkbookRows() = default;

bool WorkbookRows::next(std::vector<Value>& cells)
{
    return m_sheet->next(cells);
}

int WorkbookRows::permille() const
{
    return m_sheet->permille();
}

} // namespace kevra
