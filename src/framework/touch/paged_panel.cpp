/*
 * Shows the rows of a query as touch slots, a page at a time. showFirst() takes the source, counts
 * its rows and shows page one; the paging keys go through step(), which moves the page counter.
 * Both end in show(), which reads one page and hands each row to a slot. The slots are cleared
 * before a page is read, so a failed read leaves them empty. A slot paints itself and remembers
 * whether the last press fell on its caption, which the panel's click handler asks before it
 * passes the touch on.
 */
#include "framework/touch/paged_panel.h"

#include "framework/forms/messages.h"
#include "framework/forms/theme.h"
#include "framework/touch/fitted_text.h"
#include "framework/touch/touch_key.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace kevra {

// 255 is red, 65535 = 255 + 256 × 255 is yellow and 16711680 is blue. Black would be 0, which
// counts as no colour. What lies above the third byte is dropped by the last remainder.
QColor storedColour(qint64 number)
{
    if (number <= 0)
        return {};
    return QColor(int(number % 256), int(number / 256 % 256), int(number / 65536 % 256));
}

QFont withFontText(QFont font, const QString& fontText)
{
    const QStringList parts = fontText.trimmed().split(',');
    if (parts.size() < 2 || parts.at(0).trimmed().isEmpty())
        return font;
    font.setFamily(parts.at(0).trimmed());
    bool isNumber = false;
    const double size = parts.at(1).trimmed().toDouble(&isNumber);
    if (isNumber && size > 0)
        font.setPointSizeF(size);
    return font;
}

PanelSlot::PanelSlot(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

void PanelSlot::setCaption(const QString& caption)
{
    setText(caption);
    setAccessibleName(caption);
    update();
}

void PanelSlot::setNote(const QString& note)
{
    m_note = note;
    update();
}

void PanelSlot::setPriceText(const QString& price)
{
    m_price = price;
    update();
}

void PanelSlot::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PanelSlot::setTickable(bool tickable)
{
    m_tickable = tickable;
    update();
}

void PanelSlot::setTicked(bool ticked)
{
    m_ticked = ticked;
    update();
}

void PanelSlot::setSunken(bool sunken)
{
    m_sunken = sunken;
    update();
}

void PanelSlot::setColours(const QColor& label, const QColor& back)
{
    m_label = label.isValid() ? label : QColor(Qt::black);
    m_back = back.isValid() ? back : QColor(Qt::white);
    update();
}

void PanelSlot::clear(const PanelLook& look)
{
    hide();
    // An empty row marks the slot as unfilled for the panel's click handler. Whether the slot has
    // a tick box is not reset.
    m_row = Row();
    setCaption({});
    m_note.clear();
    m_price.clear();
    m_picture = QPixmap();
    m_ticked = false;
    m_sunken = false;
    // From the panel's font, not from what the last row made of the slot's.
    QFont plain = parentWidget() ? parentWidget()->font() : QApplication::font();
    if (!look.fontName.isEmpty())
        plain.setFamily(look.fontName);
    if (look.fontSize > 0)
        plain.setPointSize(look.fontSize);
    setFont(plain);
    setColours(Qt::black, look.back);
}

// Has to follow clear(): a colour or font that the look leaves out stays as the slot has it, which
// without a clear would be the last row's.
void PanelSlot::apply(const SlotLook& look)
{
    if (look.label.isValid())
        m_label = look.label;
    if (look.back.isValid())
        m_back = look.back;
    setFont(withFontText(font(), look.font));
    update();
}

// The insets and the 22 pixels for the tick box and its gap must match those in paintEvent(). A
// slot of 110 by 64 has 91 by 51 left inside the insets, less one small line when there is a note
// or a price.
QRectF PanelSlot::captionBox() const
{
    QRectF inside = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5).adjusted(8, 5, -8, -5);
    if (m_tickable)
        inside.setLeft(inside.left() + 16 + 6);
    const bool hasFoot = !m_note.isEmpty() || !m_price.isEmpty();
    if (hasFoot)
        inside.setBottom(inside.bottom() - QFontMetrics(TouchKey::scaled(font(), 0.85)).height());
    if (!m_picture.isNull())
        inside.setTop(std::max(inside.top(), inside.bottom() - 2 * QFontMetricsF(font()).lineSpacing()));
    return inside;
}

QRectF PanelSlot::pictureBox() const
{
    const QRectF caption = captionBox();
    QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5).adjusted(8, 5, -8, -5);
    box.setBottom(caption.top() - 2);
    if (m_tickable)
        box.setLeft(caption.left());
    return box;
}

// Measures the same fitted lines that paintEvent() draws centred, so the area follows the wrapped
// and cut text. A blank caption gives an empty rectangle, on which no press can fall.
QRectF PanelSlot::captionRect() const
{
    const QRectF box = captionBox();
    const QStringList lines = fittedLines(font(), text(), box.width(), box.height());
    const QFontMetricsF metrics(font());
    qreal width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    if (width <= 0)
        return {};
    QRectF caption(0, 0, width, metrics.lineSpacing() * lines.size());
    caption.moveCenter(box.center());
    return caption;
}

void PanelSlot::mousePressEvent(QMouseEvent* event)
{
    // Noted at the press because clicked carries no position; where the pointer is let go makes no
    // difference.
    m_pressedOnCaption = captionRect().contains(event->position());
    QAbstractButton::mousePressEvent(event);
}

void PanelSlot::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractButton::mouseReleaseEvent(event);
    // The clicked signal has been handled by now; a later click from code is no press on the caption.
    m_pressedOnCaption = false;
}

QSize PanelSlot::sizeHint() const
{
    return {110, 64};
}

QSize PanelSlot::minimumSizeHint() const
{
    return {TouchKey::Least + 24, TouchKey::Least};
}

void PanelSlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1.5 leaves room for the outer half of the widest frame pen, 2.5 / 2 = 1.25.
    const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool pressedIn = isDown() || m_sunken;
    painter.setPen(QPen(pressedIn ? theme::Accent : theme::Line, pressedIn ? 2.5 : 1));
    painter.setBrush(pressedIn ? m_back.darker(112) : m_back);
    painter.drawRoundedRect(frame, 6, 6);

    QRectF inside = frame.adjusted(8, 5, -8, -5);
    if (m_tickable) {
        const QRectF box(inside.left(), inside.top() + 1, 16, 16);
        painter.setPen(QPen(m_label, 1.2));
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        if (m_ticked) {
            painter.setPen(QPen(theme::Accent, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(QPolygonF{box.topLeft() + QPointF(3, 8.5), box.topLeft() + QPointF(6.5, 12.5),
                                           box.topLeft() + QPointF(13, 4)});
        }
        inside.setLeft(box.right() + 6);
    }
    const QFont small = TouchKey::scaled(font(), 0.85);
    const bool hasFoot = !m_note.isEmpty() || !m_price.isEmpty();
    if (const QRectF box = pictureBox(); !m_picture.isNull() && box.height() > 0) {
        // Whole, in its own proportions, in the middle of its box.
        const QSizeF size = QSizeF(m_picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        QRectF placed(QPointF(), size);
        placed.moveCenter(box.center());
        painter.drawPixmap(placed, m_picture, m_picture.rect());
    }
    painter.setPen(m_label);
    painter.setFont(font());
    drawFittedText(painter, captionBox(), Qt::AlignCenter, text());
    if (!hasFoot)
        return;
    painter.setFont(small);
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignBottom, m_note);
    painter.drawText(inside, Qt::AlignRight | Qt::AlignBottom, m_price);
}

// Two slots are the least, since the paging pair takes the place of one and a page needs at least
// one row.
PagedPanel::PagedPanel(const Messages& messages, int slots, int columns, Kind kind, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_kind(std::move(kind)), m_paging{std::max(slots, 2)}
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    columns = std::max(columns, 1);
    for (int index = 0; index < m_paging.slots; ++index) {
        auto* slot = new PanelSlot(this);
        QObject::connect(slot, &QAbstractButton::clicked, slot, [this, slot] {
            if (slot->row().columns().empty())
                return;
            // A press on the caption ends here in the kinds that sink or redraw, without the
            // touch; Touches goes on like a press on the rest of the slot.
            if (slot->pressedOnCaption()) {
                switch (m_kind.caption) {
                case Kind::Caption::Touches:
                    break;
                case Kind::Caption::Sinks:
                    return slot->setSunken(true);
                case Kind::Caption::Redraws:
                    return slot->update();
                }
            }
            if (m_touched)
                m_messages.guarded([&] { m_touched(*slot); });
        });
        grid->addWidget(slot, index / columns, index % columns);
        m_slots.push_back(slot);
    }

    // The pair stands in the last slot's place.
    m_pagingKeys = new QWidget(this);
    auto* keys = new QHBoxLayout(m_pagingKeys);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setSpacing(2);
    // What a touch throws is shown, as in any window.
    m_previous = TouchKey::pictured("go-previous", "上頁", [this] { m_messages.guarded([this] { previous(); }); });
    m_next = TouchKey::pictured("go-next", "下頁", [this] { m_messages.guarded([this] { next(); }); });
    for (TouchKey* key : {m_previous, m_next}) {
        key->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        key->setIconSize({20, 20});
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        keys->addWidget(key);
    }
    QSizePolicy policy = m_pagingKeys->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_pagingKeys->setSizePolicy(policy);
    const int last = m_paging.slots - 1;
    // The same cell as the last slot: with 12 slots in 4 columns, 11 / 4 = row 2 and 11 % 4 =
    // column 3. The two do not meet, because show() brings up the pair only for pages of at most
    // slots - 1 rows.
    grid->addWidget(m_pagingKeys, last / columns, last % columns);
    clearSlots(false);
}

void PagedPanel::setKeyCaptions(const QString& previous, const QString& next)
{
    for (const auto& [key, caption] : {std::pair{m_previous, previous}, {m_next, next}}) {
        key->setText(caption);
        key->setToolTip(caption);
        key->setAccessibleName(caption);
        QFont bold = key->font();
        bold.setBold(true);
        key->setFont(bold);
    }
}

std::vector<PanelSlot*> PagedPanel::shown() const
{
    std::vector<PanelSlot*> filled;
    for (PanelSlot* slot : m_slots) {
        // isHidden() tells the slot's own state, so this also works before the panel itself is on
        // the screen.
        if (!slot->isHidden())
            filled.push_back(slot);
    }
    return filled;
}

bool PagedPanel::showsPagingKeys() const
{
    return !m_pagingKeys->isHidden();
}

bool PagedPanel::showFirst(PanelSource source)
{
    m_source = std::move(source);
    clearSlots(false);
    int rows = 0;
    if (readFailed([&] { rows = m_source->database->count(m_source->counted.value_or(m_source->query)); }))
        return false;
    // With 12 slots, 11 rows give (11 + 10) / 11 = 1 page, 12 rows give 2, and 25 rows give 3, of
    // 11, 11 and 3 rows.
    m_paging.total = Paging::pagesOf(rows, m_paging.slots);
    m_paging.current = 1;
    return show(0, m_paging.firstPageSize(), false);
}

bool PagedPanel::previous()
{
    return step(-1);
}

bool PagedPanel::next()
{
    return step(1);
}

void PagedPanel::clear()
{
    m_source.reset();
    m_paging.total = 0;
    m_paging.current = 0;
    clearSlots(false);
}

// Runs the fill alone, without a read and without the look, so the colours and fonts that the look
// gave stay unless the fill changes them.
void PagedPanel::refill()
{
    for (PanelSlot* slot : shown())
        m_kind.fill(*slot, slot->row());
}

void PagedPanel::clearSlots(bool keepLook)
{
    m_pagingKeys->hide();
    for (PanelSlot* slot : m_slots) {
        if (!keepLook) {
            slot->clear(m_kind.cleared);
            continue;
        }
        // Copied first, because clear() overwrites them. The next row's look is laid over these,
        // so a colour it leaves out is the one the slot had before.
        const QFont font = slot->font();
        const QColor label = slot->labelColour(), back = slot->backColour();
        slot->clear(m_kind.cleared);
        slot->setFont(font);
        slot->setColours(label, back);
    }
}

bool PagedPanel::step(int by)
{
    clearSlots(by < 0 && m_kind.keepsLookGoingBack);
    if (!m_source) {
        if (m_paged)
            m_paged();
        return true;
    }
    // On page 3 of 3 another step stays at 3 and reads it again. The inner maximum keeps the upper
    // bound from falling below 1 when there are no pages, which std::clamp does not allow.
    m_paging.current = std::clamp(m_paging.current + by, 1, std::max(m_paging.total, 1));
    // Page 3 of a panel of 12 slots starts at row 11 × 2 = 22, counting from 0. After a failed
    // read the paged callback does not run.
    if (!show(m_paging.firstRowOf(m_paging.current), m_paging.pageSize(), true))
        return false;
    if (m_paged)
        m_paged();
    return true;
}

bool PagedPanel::show(int first, int rows, bool pagingKeysFollowRows)
{
    Rows page;
    if (readFailed([&] { page = m_source->database->rows(m_source->query.limit(rows, first)); }))
        return false;
    const bool pagingKeys = pagingKeysFollowRows ? !page.empty() : m_paging.total > 1;
    m_pagingKeys->setVisible(pagingKeys);
    for (int index = 0; index < int(page.size()) && index < rows; ++index) {
        PanelSlot& slot = *m_slots.at(index);
        // The row comes first, as the look and the fill read it from the slot; the look comes
        // before the fill, which may thus override it. Shown last, the slot appears complete.
        slot.setRow(page.at(index));
        if (m_kind.look)
            slot.apply(m_kind.look(slot.row()));
        m_kind.fill(slot, slot.row());
        slot.show();
    }
    return true;
}

bool PagedPanel::readFailed(const std::function<void()>& read)
{
    return serverReadFailed(m_source->remote, read, [this](const QString& text) { m_messages.inform(text); });
}

// A store error is caught for a remote source alone; any other exception goes on to the caller in
// both cases.
bool serverReadFailed(bool remote, const std::function<void()>& read, const std::function<void(const QString&)>& tell)
{
    if (!remote) {
        read();
        return false;
    }
    try {
        read();
        return false;
    } catch (const StoreError&) {
        tell(LostChannel);
        return true;
    }
}

} // namespace kevra
