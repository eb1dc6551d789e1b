/*
 * Puts the designer's properties on three tabs and carries values both ways between the screen's
 * record and the draft. An edit goes through the write function made in bound() into
 * LayoutDraft::change, whose signal brings load(), to reread the fields, and followSelection().
 * Two markers steer this: m_typedIn keeps load() off the field being written, and m_unchecked
 * holds a typed number back until its field is left.
 */
#include "framework/designer/property_panel.h"

#include "framework/designer/captions.h"
#include "framework/forms/screen.h"

#include <QtWidgets>

namespace kevra {

namespace {

// Tab indexes, which must match the order of the addPage calls. The page tab comes third and is
// not named, as no code switches to it.
enum Tab { ElementTab, BandTab };
constexpr int PanelWidth = 318;

QString selectionTitle(const Design& design)
{
    if (design.chosen.empty())
        return "請在版面上點選元件";
    if (design.chosen.size() == 1)
        return wordFor(ElementCaptions, design.at(design.chosen.back()).kind);
    return QString("已選取 %1 個元件").arg(design.chosen.size());
}

Item heading(std::function<QString()> text)
{
    return Item([text](Screen& screen) {
        auto* label = new QLabel;
        label->setStyleSheet("font-weight: bold; color: palette(highlight)");
        screen.onRefresh([label, text] { label->setText(text()); });
        return label;
    });
}

} // namespace

PropertyPanel::PropertyPanel(Screen& screen, LayoutDraft& draft) : m_screen(screen), m_draft(draft)
{
    addPage("元件", elementProperties(), heading([this] { return selectionTitle(m_draft.design()); }));
    addPage("區段", bandProperties(),
            heading([this] { return wordFor(BandCaptions, m_draft.design().currentBand().kind); }));
    addPage("頁面", pageProperties(), heading([] { return "紙張與邊界 (mm)"; }));
    // Wider where a page's fields need it, since a field never shows less than its width.
    setFixedWidth(std::max(PanelWidth, minimumSizeHint().width()));
    load();
    connect(&draft, &LayoutDraft::changed, this, [this] {
        load();
        followSelection();
    });
}

void PropertyPanel::addPage(const QString& title, const Properties& properties, const Item& heading)
{
    Items fields;
    for (const Property& property : properties) {
        // A break goes before each field that starts a row, except the first: A, B beside it, then
        // C gives A, B, break, C.
        if (!property.isBeside && !fields.empty())
            fields.push_back(br);
        fields.push_back(bound(property));
        m_properties.push_back(property);
    }
    QWidget* page = Stack{heading, Form(fields)}.build(m_screen);
    page->setContentsMargins(10, 8, 10, 8);
    addTab(page, title);
}

Entry PropertyPanel::bound(const Property& property)
{
    const Column field = property.entry.column;
    // Captures copies, because `property` belongs to a list that is gone once the panel is built.
    const auto write = [=, this](Row& row) {
        // The draft's signal runs load() before change() returns, so the marker must be up by
        // then. The rollback takes it down again even when an error passes through. The label
        // given to change() as the gesture makes the edits in one field undo together.
        const QScopedValueRollback typing(m_typedIn, std::optional(field));
        if (property.applies(m_draft.design()))
            m_draft.change([&](Design& design) { property.write(design, row.value(field)); }, field.label());
    };
    Entry entry = Entry(property.entry).visibleWhen([=, this] { return property.applies(m_draft.design()); });
    const bool isFigure = property.entry.options.kind == Entry::Kind::Line && field.type == Type::Number;
    if (!isFigure)
        return entry.onChange(write).onLeave([this] { load(); });
    // A figure takes effect once its field has let it through on leaving: 1234 in a field of 999.99 is refused
    // there, and its digits must not have set a page 1, 12 and 123 mm wide meanwhile.
    return entry.onChange([=, this] { m_unchecked = field; }).onLeave([=, this](Row& row) {
        // A field left without typing writes nothing, so passing through it cannot round a length
        // of 63.333 to the 63.33 it shows.
        if (m_unchecked && m_unchecked->is(field)) {
            // Checked before the write: a refusal leaves the design untouched and the figure still
            // marked as unchecked.
            refuseBelowLeast(property, row.value(field));
            write(row);
        }
        m_unchecked.reset();
        load();
    });
}

void PropertyPanel::refuseBelowLeast(const Property& property, const Value& typed) const
{
    const Entry& entry = property.entry;
    // The least is rounded to two decimals like the field itself. A least of 12.344 becomes 12.34,
    // so typing the 12.34 that is shown is accepted.
    const Decimal least = lengthValue(property.least(m_draft.design())).number();
    if (typed.number() < least)
        throw Refusal(QString("「%1」最小只能是 %2,請重新輸入")
                          .arg(entry.caption, least.toString(entry.options.decimals.value_or(entry.column.decimals))),
                      Refusal::Tone::Stop);
}

void PropertyPanel::load()
{
    for (const Property& property : m_properties) {
        const Column& field = property.entry.column;
        if (!property.applies(m_draft.design()) || (m_typedIn && m_typedIn->is(field)))
            continue;
        const Value value = property.read(m_draft.design());
        // Check boxes stand in integer columns, so a flag is stored as 0 or 1.
        m_screen.record().setValue(field, value.isFlag() ? Value(int(value.flag())) : value);
        if (m_unchecked && m_unchecked->is(field))
            m_unchecked.reset(); // what was typed there gave way to the layout
    }
}

void PropertyPanel::followSelection()
{
    const Design& design = m_draft.design();
    const std::pair selection(design.band, design.chosen);
    // Stores the new selection and compares the old one in a single step. The tab changes only
    // when the selection does, so an edit leaves the user on the tab in use.
    if (std::exchange(m_selection, selection) != selection)
        setCurrentIndex(design.chosen.empty() ? BandTab : ElementTab);
}

} // namespace kevra
