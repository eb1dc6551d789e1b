/*
 * Writes a report as XML or as compressed XML behind a signature, and reads either form back into
 * a Document. Writer leaves out attributes that hold a default and Reader puts the same defaults
 * back, so the two have to be changed together. Reader doesn't throw where it meets a fault:
 * require() puts the stream into its error state, the loops end because no further element is
 * read, and read() throws once at the end. loadDocument() tells the two forms apart by the
 * signature.
 */
#include "platform/whole_file.h"
#include "report/engine/layout_words.h"
#include "report/exports/formats.h"

#include <QColor>
#include <QXmlStreamReader>

namespace kevra {
namespace {

// The portable document is the XML document, compressed, behind a signature.

constexpr QByteArrayView Signature = "Kevra report\n";
constexpr auto Version = "1";
// Bounds each number read, whether a length, a font size or a stroke, in both directions.
constexpr double LargestLength = 10000;

QString numbers(const std::vector<double>& values)
{
    QStringList words;
    // number() keeps six significant digits: 123.45678 is stored as 123.457.
    for (const double value : values)
        words << QString::number(value);
    return words.join(u' ');
}

class Writer {
public:
    explicit Writer(QByteArray* bytes) : m_xml(bytes) { m_xml.setAutoFormatting(true); }

    void write(const Selection& pages)
    {
        const Document& document = pages.document;
        m_xml.writeStartDocument();
        m_xml.writeStartElement("report");
        attribute("version", Version);
        attribute("name", document.name);
        attribute("title", document.title);
        attribute("paper", numbers({document.pageSize.width(), document.pageSize.height()}));
        attribute("columns", numbers(document.columnEdges));
        pages.forEach([&](const Page& page, bool) {
            m_xml.writeStartElement("page");
            writeAll("shape", page.shapes);
            writeAll("picture", page.pictures);
            writeAll("text", page.texts);
            m_xml.writeEndElement();
        });
        m_xml.writeEndDocument();
    }

private:
    void attribute(const char* name, const QString& value, bool wanted = true)
    {
        // An empty value is left out as well, which is how an invalid date, whose toString() is
        // empty, stays out of the file.
        if (wanted && !value.isEmpty())
            m_xml.writeAttribute(name, value);
    }

    template <class Mark>
    void writeAll(const QString& name, const std::vector<Mark>& marks)
    {
        for (const Mark& mark : marks) {
            m_xml.writeStartElement(name);
            // Attributes have to come before any characters, so the box is written first, and the
            // write() of a picture or text adds its content last.
            attribute("box", numbers({mark.box.x(), mark.box.y(), mark.box.width(), mark.box.height()}));
            write(mark);
            m_xml.writeEndElement();
        }
    }

    void write(const PlacedShape& shape)
    {
        attribute("stroke", numbers({shape.stroke}));
        attribute("color", QColor(shape.colour).name());
        attribute("fill", QColor(shape.fill).name(), shape.fill != NoColour);
        attribute("dashed", "1", shape.dashed);
    }

    void write(const PlacedPicture& picture)
    {
        attribute("barcode", "1", picture.isBarcode);
        m_xml.writeCharacters(encodedImage(picture.image, "PNG").toBase64());
    }

    void write(const PlacedText& text)
    {
        attribute("band", wordFor(BandWords, text.band), text.band != BandKind::Detail);
        attribute("font", wordFor(FamilyWords, text.font.family), text.font.family != Family::Sans);
        attribute("size", numbers({text.font.size}));
        attribute("bold", "1", text.font.bold);
        attribute("color", QColor(text.colour).name(), text.colour != Black);
        attribute("align", wordFor(AlignWords, text.align), text.align != Align::Left);
        attribute("number", "1", text.isNumber);
        attribute("continued", "1", text.isContinued);
        attribute("date", text.date.toString(Qt::ISODate));
        m_xml.writeCharacters(text.text);
    }

    QXmlStreamWriter m_xml;
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_xml(bytes) {}

    Document read(const QString& path)
    {
        // The root's name and version are checked before its values are used. A failure here
        // doesn't stop the code: it runs on with substitute values as far as the check for errors
        // below.
        require(m_xml.readNextStartElement() && m_xml.name() == u"report" && attribute("version") == Version);
        const auto paper = numbersOf("paper", 2);
        Document document{attribute("name"), attribute("title"), {paper[0], paper[1]}, numbersOf("columns")};
        if (document.title.isEmpty())
            document.title = document.name;
        require(!document.pageSize.isEmpty());
        // After an error readNextStartElement() returns false, so this loop and the one in page()
        // end without a check of their own.
        while (m_xml.readNextStartElement()) {
            require(m_xml.name() == u"page");
            document.addPage(page());
        }
        require(document.pageCount() > 0);
        if (m_xml.hasError())
            throw Error(
                QString("報表檔 %1 第 %2 行:不是報表文件,或內容已損壞").arg(path, QString::number(m_xml.lineNumber())));
        return document;
    }

private:
    void require(bool holds)
    {
        if (!holds)
            m_xml.raiseError();
    }

    QString attribute(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }
    bool flag(const char* name) const { return attribute(name) == u'1'; }

    QRgb colour(const char* name, QRgb otherwise) const
    {
        // A missing or unreadable colour gives the default, not an error.
        const QColor colour(attribute(name));
        return colour.isValid() ? colour.rgb() : otherwise;
    }

    std::vector<double> numbersOf(const char* name, std::optional<size_t> count = {})
    {
        std::vector<double> values;
        for (const QString& word : attribute(name).split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            values.push_back(word.toDouble(&ok));
            // Written this way round, the comparison also refuses NaN, for which it is false.
            require(ok && std::abs(values.back()) <= LargestLength);
        }
        require(values.size() == count.value_or(values.size()));
        // After a failed count the list still gets the wanted length, filled up with zeros,
        // because callers index it without looking at the error state.
        values.resize(count.value_or(values.size()));
        return values;
    }

    QRectF box()
    {
        const auto values = numbersOf("box", 4);
        return {values[0], values[1], values[2], values[3]};
    }

    Page page()
    {
        Page page;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"text")
                page.texts.push_back(text());
            else if (m_xml.name() == u"picture")
                page.pictures.push_back(picture());
            else
                page.shapes.push_back(shape());
        }
        return page;
    }

    PlacedShape shape()
    {
        // page() sends whatever is neither text nor picture here, so this line is what refuses an
        // unknown element.
        require(m_xml.name() == u"shape");
        const PlacedShape shape{box(), numbersOf("stroke", 1)[0], colour("color", Black), colour("fill", NoColour),
                                flag("dashed")};
        // Moves on to the shape's end tag. Without this, the loop in page() would take that tag
        // for the end of the page.
        m_xml.skipCurrentElement();
        return shape;
    }

    PlacedPicture picture()
    {
        PlacedPicture picture{.box = box(), .isBarcode = flag("barcode")};
        require(picture.image.loadFromData(QByteArray::fromBase64(m_xml.readElementText().toLatin1()), "PNG"));
        return picture;
    }

    PlacedText text()
    {
        PlacedText text{.box = box(),
                        .font = {meaningOf(FamilyWords, attribute("font")).value_or(Family::Sans), flag("bold"),
                                 float(numbersOf("size", 1)[0])},
                        .colour = colour("color", Black),
                        .align = meaningOf(AlignWords, attribute("align")).value_or(Align::Left),
                        .band = meaningOf(BandWords, attribute("band")).value_or(BandKind::Detail),
                        .isNumber = flag("number"),
                        .isContinued = flag("continued"),
                        .date = QDate::fromString(attribute("date"), Qt::ISODate)};
        // Reading the text leaves the start tag, and its attributes go with it, so this has to
        // come after them.
        text.text = m_xml.readElementText();
        return text;
    }

    QXmlStreamReader m_xml;
};

} // namespace

QByteArray toXml(const Selection& pages)
{
    QByteArray bytes;
    Writer(&bytes).write(pages);
    return bytes;
}

QByteArray toPortable(const Selection& pages)
{
    return qCompress(toXml(pages)).prepend(Signature);
}

Document loadDocument(const QString& path)
{
    const QByteArray bytes = readWholeFile(path);
    // Data that can't be uncompressed comes out empty, and the reader then refuses it at its first
    // check.
    return Reader(bytes.startsWith(Signature) ? qUncompress(bytes.sliced(Signature.size())) : bytes).read(path);
}

} // namespace kevra
