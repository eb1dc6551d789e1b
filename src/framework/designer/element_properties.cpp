/*
 * Builds the properties that can be edited for the chosen elements. Each one joins a form field to
 * a reader, a writer and a test of which elements have it, and the helpers here all end in of(),
 * which sets the common rule: the last chosen element supplies the value shown, and a new value
 * goes to every chosen element that passes the test. Writing may also make bands higher, so that
 * they still hold their elements.
 */
#include "framework/designer/property.h"
#include "framework/forms/screen.h"
#include "report/engine/words.h"

#include <QColorDialog>

namespace kevra {

namespace {

using Kind = ElementKind;
using Format = ValueFormat::Kind;
using Test = bool (*)(const Element&);

// Used twice for the font size: as the limit of the field and again when the value is written.
constexpr double SmallestFont = 2;
constexpr int MostDecimals = 9;

constexpr Word<Family> Families[] = {{"黑體", Family::Sans}, {"明體", Family::Serif}};
constexpr Word<Align> Alignments[] = {
    {"自動", Align::Auto}, {"靠左", Align::Left}, {"置中", Align::Center}, {"靠右", Align::Right}};
constexpr Word<Fit> Fits[] = {{"縮小", Fit::OneLine}, {"換行", Fit::Wrap}, {"加高", Fit::Grow}};
constexpr Word<Format> Formats[] = {{"一般", Format::Plain},     {"數字", Format::Number}, {"數量", Format::Quantity},
                                    {"單價", Format::Price},     {"金額", Format::Amount}, {"小數", Format::Fixed},
                                    {"百分比", Format::Percent}, {"日期", Format::Date}};
constexpr Word<Symbology> Symbologies[] = {
    {"Code 128", Symbology::Code128}, {"Code 39", Symbology::Code39}, {"EAN", Symbology::Ean}, {"QR", Symbology::Qr}};

// These tests decide both whether a property is offered and which of the chosen elements a new
// value reaches. Filled and Shape are opposites, so an element passes exactly one of them.
constexpr Test Any = [](const Element&) { return true; };
constexpr Test Text = [](const Element& element) { return element.kind == Kind::Text; };
constexpr Test Barcode = [](const Element& element) { return element.kind == Kind::Barcode; };
constexpr Test Filled = [](const Element& element) { return element.hasContent(); };
constexpr Test Shape = [](const Element& element) { return !element.hasContent(); };
constexpr Test Inked = [](const Element& element) { return Text(element) || Shape(element); };
constexpr Test Tinted = [](const Element& element) { return Text(element) || element.kind == Kind::Box; };
// Makes the comparison key available only while the box for not repeating a value is ticked.
constexpr Test Once = [](const Element& element) { return Text(element) && element.once; };
constexpr Test WithDecimals = [](const Element& element) {
    return Text(element) && (element.format.kind == Format::Fixed || element.format.kind == Format::Percent);
};

// With a text, a box and another text chosen in that order, the bold property is offered because
// the last one is a text, and a change reaches both texts but skips the box.
Property of(Test has, Entry entry, std::function<Value(Element)> read,
            std::function<void(Element&, const Value&)> write)
{
    // Needs a selection, since back() has no meaning on an empty list; the last function below
    // tells whether there is one.
    return {std::move(entry), [read](const Design& design) { return read(design.at(design.chosen.back())); },
            [=](Design& design, const Value& value) {
                for (const Spot spot : design.chosen) {
                    Band& band = design.layout.bands[spot.band];
                    if (has(design.at(spot)))
                        write(design.at(spot), value);
                    // The band grows but never shrinks: at height 20, an element moved to top 15
                    // with height 8 ends at 23, and so does the band.
                    band.height = std::max(band.height, design.at(spot).box.bottom());
                }
            },
            [has](const Design& design) { return !design.chosen.empty() && has(design.at(design.chosen.back())); }};
}

/// `part` is a pointer to a member of Element, or a function that answers a reference into one.
template <class Part>
Property plain(Test has, Entry entry, Part part)
{
    // The reader takes a copy because a part written as a function wants a non-const Element&,
    // which a const element could not give.
    return of(
        has, std::move(entry), [part](Element element) { return Value(std::invoke(part, element)); },
        [part](Element& element, const Value& value) {
            auto& target = std::invoke(part, element);
            // The type of the member decides how the value is converted, so one writer serves
            // flags, numbers and texts.
            target = value.as<std::remove_reference_t<decltype(target)>>();
        });
}

// The combo counts from 1 and the table from 0: Align::Center is third in Alignments, reads as 3
// and is written back from words[2]. The functions keep a reference to the table, so it must
// outlive the property, as the constants above do.
template <class T, size_t N, class Part>
Property choice(Test has, const QString& caption, std::string_view name, const Word<T> (&words)[N], Part part)
{
    QStringList captions;
    for (const Word<T>& word : words)
        captions << word.text;
    return of(
        has, combo(caption, intField(name), captions),
        [&words, part](Element element) {
            return std::ranges::find(words, std::invoke(part, element), &Word<T>::meaning) - words + 1;
        },
        [&words, part](Element& element, const Value& value) {
            std::invoke(part, element) = words[value.as<int>() - 1].meaning;
        });
}

Property colour(Test has, const QString& caption, std::string_view name, QRgb Element::*part, QRgb whenBlank)
{
    // Seven characters hold #rrggbb, the form that QColor::name() gives.
    const Field<QString> field = textField(name, 7);
    const auto pick = [field](Screen& screen, Row& row) {
        // A cancelled dialog gives an invalid colour and leaves the field alone.
        if (const QColor picked = QColorDialog::getColor(QColor(row[field]), &screen); picked.isValid())
            row.set(field, picked.name());
    };
    return of(
        has, getkey(caption, field).width(8).button("...", "選擇" + caption, pick).span(2),
        [part](const Element& element) { return element.*part == NoColour ? QString() : QColor(element.*part).name(); },
        [part, whenBlank](Element& element, const Value& value) {
            // Text that is no colour is ignored and the old colour stays. Clearing the field
            // writes whenBlank, which is black for ink and no colour for a fill.
            if (const QColor typed(value.text()); typed.isValid() || value.isEmpty())
                element.*part = typed.isValid() ? typed.rgb() : whenBlank;
        });
}

// The setters passed in are moveLeft and moveTop, which keep the size, where setLeft would stretch
// the box. With several elements chosen, all get the same edge and so line up.
Property position(const QString& caption, std::string_view name, qreal (QRectF::*get)() const,
                  void (QRectF::*set)(qreal))
{
    return of(
        Any, lengthField(caption, name), [get](const Element& element) { return lengthValue((element.box.*get)()); },
        [set](Element& element, const Value& value) { (element.box.*set)(lengthOf(value)); });
}

// A rule may be flat in one direction; other kinds keep a little of each side so that they do not
// vanish.
double leastSide(const Element& element)
{
    return element.kind == Kind::Rule ? 0 : 0.1;
}

/// A rule that is given a length one way has none the other way.
Property extent(const QString& caption, std::string_view name, qreal& (QSizeF::*side)() noexcept)
{
    return of(
               Any, lengthField(caption, name),
               [side](const Element& element) {
                   QSizeF size = element.box.size();
                   return lengthValue((size.*side)());
               },
               [side](Element& element, const Value& value) {
                   // Entering height 30 for a rule of 80 by 0 first clears both sides and then
                   // gives 0 by 30, which turns it upright. A blank value skips the clearing and
                   // leaves the other side as it was.
                   QSizeF size = element.kind == Kind::Rule && !value.isEmpty() ? QSizeF(0, 0) : element.box.size();
                   (size.*side)() = lengthOf(value, leastSide(element));
                   element.box.setSize(size);
               })
        .atLeast([](const Design& design) {
            // One value goes to all chosen elements, so the strictest limit wins: 0 for rules
            // alone, 0.1 as soon as another kind is among them.
            double least = 0;
            for (const Spot spot : design.chosen)
                least = std::max(least, leastSide(design.at(spot)));
            return least;
        });
}

Property fontSize()
{
    return of(
               Text, lengthField("字級", "size").decimals(1),
               [](const Element& element) { return lengthValue(element.font.size); },
               [](Element& element, const Value& value) { element.font.size = float(lengthOf(value, SmallestFont)); })
        .atLeast([](const Design&) { return SmallestFont; });
}

Property stroke()
{
    return of(
        Shape, lengthField("線寬", "stroke"), [](const Element& element) { return lengthValue(element.stroke); },
        [](Element& element, const Value& value) { element.stroke = lengthOf(value); });
}

} // namespace

// The entries marked beside() refer to the one before them, so they must move together. Members
// inside font or format are reached by small functions, since a pointer to a member of Element
// cannot name them. The name ElementContent is also what DesignerWindow::editContent() uses to
// find the content field.
Properties elementProperties()
{
    const QString contentTip = "照寫的文字;{欄位} 或 {運算式} 會代入其值";
    // clang-format off
    return {
        plain(Filled, textget("內容", ElementContent).lines(3).span(2).tip(contentTip), &Element::content),
        position("左", "left", &QRectF::left, &QRectF::moveLeft),
        position("上", "top", &QRectF::top, &QRectF::moveTop).beside(),
        extent("寬", "width", &QSizeF::rwidth),
        extent("高", "height", &QSizeF::rheight).beside(),
        choice(Text, "字型", "family", Families, [](Element& element) -> auto& { return element.font.family; }),
        fontSize().beside(),
        choice(Text, "對齊", "align", Alignments, &Element::align),
        choice(Text, "過長", "fit", Fits, &Element::fit).beside(),
        choice(Text, "格式", "format", Formats, [](Element& element) -> auto& { return element.format.kind; }),
        plain(WithDecimals, spin("位數", intField("decimals"), 0, MostDecimals),
              [](Element& element) -> auto& { return element.format.decimals; }).beside(),
        choice(Barcode, "種類", "symbology", Symbologies, &Element::symbology),
        plain(Text, chkbox("粗體", intField("bold")), [](Element& element) -> auto& { return element.font.bold; }),
        plain(Text, chkbox("零不印", intField("nozero")), &Element::blankWhenZero).beside(),
        plain(Text, chkbox("與上一筆相同時不印", intField("once")).span(2), &Element::once),
        plain(Once, getkey("比較", textField("oncekey")).span(2).tip("以此運算式判斷是否相同;空白則比較內容"), &Element::onceKey),
        stroke(),
        plain(Shape, chkbox("虛線", intField("dashed")), &Element::dashed).beside(),
        colour(Inked, "顏色", "colour", &Element::colour, Black),
        colour(Tinted, "底色", "fill", &Element::fill, NoColour),
        plain(Text, getkey("空值", textField("whenblank")).span(2).tip("沒有內容時改印的文字"), &Element::whenBlank),
        plain(Any, getkey("條件", textField("when")).span(2).tip("運算式成立時才印,如 page = 1"), &Element::when)};
    // clang-format on
}

} // namespace kevra
