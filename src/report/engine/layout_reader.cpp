/*
 * Turns the text of a layout into a Layout, one statement to a line. Layout::parse hands each
 * statement to a LayoutReader and gives an Error from it the file name and line number. The reader
 * chooses by keyword what to read and adds the result to one growing Layout, so the order of lines
 * matters: an element joins the band above it and starts from the font set so far. After the last
 * line, finish() checks the layout and applies the house style if a short form was declared.
 */
#include "report/engine/house_style.h"
#include "report/engine/layout_words.h"

#include <QRegularExpression>

namespace kevra {
namespace {

constexpr Word<ShortForm::Kind> FormWords[] = {{"listing", ShortForm::Kind::Listing},
                                               {"document", ShortForm::Kind::Document}};

QSizeF readSize(Options& options)
{
    // Braces evaluate their values from left to right, so the width is read before the height. The
    // other braced reads in this file rely on the same rule.
    const QSizeF size{options.requireNumber(), options.requireNumber()};
    if (size.width() < 1 || size.height() < 1)
        throw Error("寬與高須至少 1 公釐");
    return size;
}

QSizeF readPaper(Options& options)
{
    const auto named = options.take(PaperWords);
    const QSizeF size = named ? *named : readSize(options);
    // "landscape" is taken before the sizes are compared, so the word is used up even when the
    // paper is already wide. "A4 landscape" turns 210 x 297 into 297 x 210, while "halfletter
    // landscape" stays 215.9 x 139.7.
    return options.take("landscape") && size.height() > size.width() ? size.transposed() : size;
}

QMarginsF readMargins(Options& options)
{
    const double left = options.requireNumber();
    // A missing value is copied from the side it pairs with: "10" gives 10 all round, and "10 5"
    // gives 10 left and right, 5 top and bottom.
    const double top = options.takeNumber().value_or(left);
    return {left, top, options.takeNumber().value_or(left), options.takeNumber().value_or(top)};
}

Font readFont(Options& options)
{
    return {options.take(FamilyWords).value_or(Family::Sans), false,
            std::max(2.f, float(options.takeNumber().value_or(Font().size)))};
}

Labels readLabels(Options& options)
{
    // A fraction is cut off and the count raised to at least 1, so 2.9 labels across become 2 and
    // 0 becomes 1. The gaps may be left out and are then 0.
    return {std::max(1, int(options.requireNumber())),
            readSize(options),
            {options.takeNumber().value_or(0), options.takeNumber().value_or(0)}};
}

Definition readDefinition(const Statement& statement)
{
    // The name cannot hold an equals sign, so the first one separates: "a = b = 1" defines a as "b
    // = 1".
    static const QRegularExpression shape(R"(^([A-Za-z_]\w*)\s*=\s*(.+)$)");
    statement.allowParts(1);
    const auto match = shape.match(statement.part(0));
    if (!match.hasMatch())
        throw Error("須寫成 let 名稱 = 運算式");
    return {match.captured(1), match.captured(2), statement.line};
}

Band readBand(BandKind kind, const Statement& statement)
{
    Options options = statement.options(0);
    Band band{.kind = kind, .line = statement.line};
    band.height = options.requireNumber();
    if (band.belongsToGroup())
        band.group = int(options.takeNumber("group").value_or(1)) - 1;
    // The kind is tested first, so "repeat" is taken for group heads alone and stays among the
    // options of other bands. Groups are written from 1 but stored from 0: "group=2" becomes 1,
    // and no group means the first.
    band.repeats = kind == BandKind::GroupHead && options.take("repeat");
    band.skipBlank = options.take("skipblank");
    band.atBottom = options.take("bottom");
    band.when = options.takeCondition();
    options.finish();
    return band;
}

Element readElement(ElementKind kind, const Statement& statement, const Font& font)
{
    Options place(statement.part(0));
    Element element{.kind = kind, .font = font, .line = statement.line};
    element.box = {place.requireNumber(), place.requireNumber(), place.requireNumber(), place.requireNumber()};
    place.finish();
    // A rule runs along one axis. PlacedShape::isRule() later tells it from a rectangle by its
    // zero side.
    if (kind == ElementKind::Rule && element.box.width() > 0 && element.box.height() > 0)
        throw Error("rule 的寬或高須為 0");
    if (element.hasContent())
        element.content = statement.part(1);
    // Kinds with content have it in part 1, which moves their options to part 2.
    Options options = statement.options(element.hasContent() ? 2 : 1);
    options.applyTo(element);
    options.finish();
    return element;
}

class LayoutReader {
public:
    explicit LayoutReader(const QString& fileName) { m_layout.fileName = fileName; }

    void read(const Statement& statement)
    {
        if (const auto kind = meaningOf(FormWords, statement.keyword))
            beginShortForm(*kind, statement);
        else if (const auto band = meaningOf(BandWords, statement.keyword))
            m_layout.bands.push_back(readBand(*band, statement));
        else if (const auto element = meaningOf(ElementWords, statement.keyword))
            lastBand().elements.push_back(readElement(*element, statement, m_layout.font));
        else if (statement.keyword == "let")
            m_layout.definitions.push_back(readDefinition(statement));
        else if (statement.keyword == "title" && !m_form)
            readTitle(statement);
        else if (!m_form || !m_form->read(statement, m_layout))
            readSetting(statement);
    }

    Layout finish()
    {
        if (m_layout.bodyWidth() <= 0)
            throw LayoutError(m_layout.fileName, 1, "邊界超過紙張寬度");
        if (m_form)
            applyHouseStyle(*m_form, m_layout);
        if (m_layout.bands.empty())
            throw LayoutError(m_layout.fileName, 1, "沒有可列印的內容");
        return m_layout;
    }

private:
    void beginShortForm(ShortForm::Kind kind, const Statement& statement)
    {
        statement.allowParts(1);
        if (m_form || !m_layout.groups.empty())
            throw Error(statement.keyword + " 只能有一個,且須在最前面");
        // From here on m_form is set, so a later title line is offered to the short form instead
        // of readTitle().
        m_form = ShortForm{.kind = kind, .line = statement.line, .title = statement.required(0)};
        m_layout.title = m_form->title;
    }

    void readTitle(const Statement& statement)
    {
        statement.allowParts(1);
        m_layout.title = statement.required(0);
    }

    Band& lastBand()
    {
        if (m_layout.bands.empty())
            throw Error("須先指定區段(如 detail 6)");
        return m_layout.bands.back();
    }

    void readSetting(const Statement& statement)
    {
        // A group has its key in part 0 and its options in part 1; the other settings have their
        // options in part 0.
        Options options(statement.part(statement.keyword == "group" ? 1 : 0));
        if (statement.keyword == "group")
            m_layout.groups.push_back(readGroup(statement, options));
        else if (statement.keyword == "paper")
            m_layout.paper = readPaper(options);
        else if (statement.keyword == "margins")
            m_layout.margins = readMargins(options);
        else if (statement.keyword == "font")
            m_layout.font = readFont(options);
        else if (statement.keyword == "labels")
            m_layout.labels = readLabels(options);
        else
            throw Error(QString("不明的指令「%1」").arg(statement.keyword));
        statement.allowParts(statement.keyword == "group" ? 2 : 1);
        options.finish();
    }

    Layout m_layout;
    std::optional<ShortForm> m_form;
};

} // namespace

Layout Layout::parse(const QString& text, const QString& fileName)
{
    LayoutReader reader(fileName);
    int number = 0;
    for (const QString& raw : text.split(u'\n')) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        try {
            reader.read(Statement::read(line, number));
        } catch (const Error& error) {
            throw LayoutError(fileName, number, error.message());
        }
    }
    return reader.finish();
}

} // namespace kevra
