#pragma once

#include "store/database.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kevra {

class Messages;
class TouchKey;

/// A colour as the menu and table rows keep it: red + 256 × green + 65536 × blue. 0 or less is none (invalid).
QColor storedColour(qint64 number);

/// A font text "name,size,…" applied to a font: the name before the first comma and the size up to the second.
/// A text without a comma, or with a blank name, leaves the font as it is.
QFont withFontText(QFont font, const QString& fontText);

/// How a slot looks when a row fills it. An invalid colour keeps what the panel's clear gave; a blank font text keeps
/// the default font.
struct SlotLook {
    QColor label;
    QColor back;
    QString font;
};

/// What every slot of a panel is given by a clear.
struct PanelLook {
    QColor back = Qt::white;
    QString fontName;
    int fontSize = 0; ///< points; 0 keeps the application's
};

/// One slot of a paged panel: a caption with a note and a price line below it and an optional tick. It keeps the row
/// it shows, so that its touch knows what it stands for. An empty slot is hidden.
class PanelSlot : public QAbstractButton {
public:
    explicit PanelSlot(QWidget* parent = nullptr);

    const Row& row() const { return m_row; }
    void setRow(Row row) { m_row = std::move(row); }

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    const QString& note() const { return m_note; }
    void setNote(const QString& note);
    const QString& priceText() const { return m_price; }
    void setPriceText(const QString& price);
    /// Drawn above the caption, which then keeps a band of up to two lines at the foot of the picture.
    const QPixmap& picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    /// Whether the slot shows a tick box at all, and whether it is ticked.
    void setTickable(bool tickable);
    bool isTicked() const { return m_ticked; }
    void setTicked(bool ticked);
    /// Drawn pressed in, as a chosen menu button is.
    bool isSunken() const { return m_sunken; }
    void setSunken(bool sunken);

    const QColor& labelColour() const { return m_label; }
    const QColor& backColour() const { return m_back; }
    void setColours(const QColor& label, const QColor& back);

    /// Blank, hidden and in the panel's look.
    void clear(const PanelLook& look);
    /// The row's look over what clear() gave.
    void apply(const SlotLook& look);

    /// Where the caption is drawn, as tight as its lines; and whether the last press of the pointer fell on it. A key
    /// or a click from code presses no caption.
    QRectF captionRect() const;
    bool pressedOnCaption() const { return m_pressedOnCaption; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// The box the caption is fitted into, above the note and the price.
    QRectF captionBox() const;
    /// Above the caption's, while the slot shows a picture.
    QRectF pictureBox() const;

    Row m_row;
    QString m_note;
    QString m_price;
    QPixmap m_picture;
    QColor m_label = Qt::black;
    QColor m_back = Qt::white;
    bool m_tickable = false;
    bool m_ticked = false;
    bool m_sunken = false;
    bool m_pressedOnCaption = false;
};

/// Page counters of a panel of N slots: pages of N − 1 rows while more than one page is needed, the last slot then
/// holding the paging pair.
struct Paging {
    int slots = 2;
    int total = 0;
    int current = 0;

    static int pagesOf(int rows, int slots) { return slots < 2 ? 0 : (rows + slots - 2) / (slots - 1); }
    /// The rows of a first page: all N while one page holds everything.
    int firstPageSize() const { return total > 1 ? slots - 1 : slots; }
    /// The rows of a page that a paging key shows; always N − 1.
    int pageSize() const { return slots - 1; }
    int firstRowOf(int page) const { return pageSize() * (page - 1); }
};

/// The rows a panel shows: one query on one database. A remote one stands for the database server, whose failure is
/// told to the user as a lost channel rather than as a fault.
struct PanelSource {
    Database* database = nullptr;
    Query query;
    bool remote = false;
    /// The rows that count toward the pages, where not every row shown does.
    std::optional<Query> counted;
};

/// A panel of touch slots over the rows of a query, paged by "上頁" and "下頁" in its last slot. The fill gives a
/// slot its caption and marks from a row; the look, when the panel has one, its colours and font.
class PagedPanel : public QWidget {
public:
    using Fill = std::function<void(PanelSlot&, const Row&)>;
    using Look = std::function<SlotLook(const Row&)>;

    struct Kind {
        Fill fill;
        Look look; ///< none: every slot keeps the panel's look
        PanelLook cleared;
        /// A clear by "上頁" leaves the slots' colours and font as they were.
        bool keepsLookGoingBack = false;
        /// What a touch on a slot's caption does, where the rest of the slot is its touch area.
        enum class Caption { Touches, Sinks, Redraws } caption = Caption::Touches;
    };

    /// Slots in rows of `columns`; at least two slots.
    PagedPanel(const Messages& messages, int slots, int columns, Kind kind, QWidget* parent = nullptr);

    int slotCount() const { return int(m_slots.size()); }
    /// Counting from 1, as the slots are named.
    PanelSlot& slot(int number) const { return *m_slots.at(number - 1); }
    /// The slots that show a row, in order.
    std::vector<PanelSlot*> shown() const;
    /// What a touch on a filled slot does.
    void onTouch(std::function<void(PanelSlot&)> touched) { m_touched = std::move(touched); }
    /// Runs after every page a paging key shows, as the host's refresh.
    void onPaged(std::function<void()> paged) { m_paged = std::move(paged); }

    const Paging& paging() const { return m_paging; }
    bool showsPagingKeys() const;
    TouchKey& previousKey() const { return *m_previous; }
    TouchKey& nextKey() const { return *m_next; }
    /// In place of "上頁" and "下頁".
    void setKeyCaptions(const QString& previous, const QString& next);

    /// Counts the rows and shows the first page; false after a failed server read, the panel then cleared.
    bool showFirst(PanelSource source);
    /// Page back or on by one, staying on the first or the last page; the page is read anew each time.
    bool previous();
    bool next();
    /// Every slot hidden and blank, the counters at 0.
    void clear();
    /// Refills the slots from the rows they hold, as after a change of the marks that the fill reads.
    void refill();

private:
    void clearSlots(bool keepLook);
    bool show(int first, int rows, bool pagingKeysFollowRows);
    bool step(int by);
    bool readFailed(const std::function<void()>& read);

    const Messages& m_messages;
    Kind m_kind;
    std::optional<PanelSource> m_source;
    Paging m_paging;
    std::vector<PanelSlot*> m_slots;
    QWidget* m_pagingKeys;
    TouchKey* m_previous;
    TouchKey* m_next;
    std::function<void(PanelSlot&)> m_touched;
    std::function<void()> m_paged;
};

/// The text that a server read failing shows.
inline constexpr char LostChannel[] = "無法建立通道,請重新進入系統";

/// Runs a read of the touch buttons' tables. Over the server a store failure is handed to `tell` as LostChannel and
/// answers true; on the host's own tables it goes on as any failure does.
bool serverReadFailed(bool remote, const std::function<void()>& read, const std::function<void(const QString&)>& tell);

} // namespace kevra
