/*
 * Shows the design of a LayoutDraft in a scroll area and turns mouse and keys into edits of it.
 * eventFilter() hands the events of the inner surface to paintBoard(), press(), drag(), hover() or
 * drop(). press() settles the selection and stores a copy of the design in m_drag; each drag()
 * step applies the whole distance to that copy and commits the result, until the release clears
 * m_drag. The draft's changed signal leads to follow(), which resizes, repaints and scrolls.
 * Boards are built on demand from the current design and scale.
 */
#include "framework/designer/canvas.h"

#include "framework/forms/theme.h"
#include "framework/printing/zoom.h"

#include <QtWidgets>

namespace kevra {

namespace {

// Millimetres. Distances snap, not positions, so that what is in line stays in line.
constexpr double Step = 0.5;
constexpr double FineStep = 0.1;
constexpr double MostFittedZoom = 2;
constexpr int PixelsBeforeDrag = 3;

QPointF snapped(QPointF distance, double step)
{
    // Halves go away from zero: 1.25 mm at a step of 0.5 is 2.5 steps, which rounds to 3 and gives
    // 1.5 mm.
    return QPointF(std::round(distance.x() / step), std::round(distance.y() / step)) * step;
}

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    if (!(edges & (Qt::TopEdge | Qt::BottomEdge)))
        return Qt::SizeHorCursor;
    if (!(edges & (Qt::LeftEdge | Qt::RightEdge)))
        return Qt::SizeVerCursor;
    // Top left and bottom right have equal flags and share one diagonal; the other two corners
    // have unequal ones.
    return edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

/// The selection goes to another band, as near to `top` as it fits.
void carry(Design& design, int target, double top)
{
    // `top` is added to the selection's old top. The boxes first go to the top of the new band, so
    // that setBandHeight() deepens it just enough to hold them and not down to their old
    // positions; moveChosen() then lowers them as far as the band allows. Boxes from 30 to 35 mm,
    // carried to a band of 10 mm, land no lower than 5 to 10 mm.
    design.rehomeChosen(target);
    double highest = qInf();
    for (const Spot spot : design.chosen)
        highest = std::min(highest, design.at(spot).box.top());
    for (const Spot spot : design.chosen)
        design.at(spot).box.translate(0, -highest);
    design.setBandHeight(target, design.currentBand().height);
    design.moveChosen({0, highest + top});
}

void lasso(Design& design, const Board& board, const QRectF& rect)
{
    for (const Spot spot : design.spots()) {
        // The extra pixel gives a rule some area, as a rectangle without any intersects nothing.
        if (rect.intersects(board.elementRect(spot).adjusted(0, 0, 1, 1)) && !design.isChosen(spot))
            design.chosen.push_back(spot);
    }
}

} // namespace

Canvas::Canvas(LayoutDraft& draft) : m_draft(draft)
{
    auto* surface = new QWidget;
    surface->setMouseTracking(true);
    surface->setAcceptDrops(true);
    setWidget(surface); // whose events then come to eventFilter()
    setAccessibleName("版面");
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The fitted zoom depends on the viewport's width, which a bar that came and went with the
    // height would change.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours;
    colours.setColor(QPalette::Window, DeskColour);
    viewport()->setPalette(colours);
    connect(&draft, &LayoutDraft::changed, this, &Canvas::follow);
}

double Canvas::zoom() const
{
    const double paper = m_draft.design().layout.paper.width() * logicalDpiX() / MillimetresPerInch;
    // With a viewport of 1028 pixels and a paper 800 pixels wide at true size, the fitted zoom is
    // (1028 - 28) / 800 = 1.25. The limits here apply to the fitted zoom; one set by zoomBy() is
    // taken as it stands.
    return m_zoom.value_or(std::clamp((viewport()->width() - 2 * Board::Border) / paper, LeastZoom, MostFittedZoom));
}

double Canvas::scale() const
{
    return zoom() * logicalDpiX() / MillimetresPerInch;
}

void Canvas::zoomBy(int steps)
{
    // Steps start from the zoom in effect, so the first one after fitWidth() also ends the
    // fitting.
    m_zoom = zoomed(zoom(), steps);
    follow();
    Q_EMIT zoomChanged();
}

void Canvas::fitWidth()
{
    m_zoom.reset();
    follow();
    Q_EMIT zoomChanged();
}

void Canvas::follow()
{
    const Board shown = board();
    const Design& design = m_draft.design();
    // A surface that shrank during a drag would scroll away under the mouse.
    widget()->resize(m_drag ? shown.size().expandedTo(widget()->size()) : shown.size());
    widget()->update();
    const QRect current =
        (design.chosen.empty() ? shown.bandRect(design.band) : shown.elementRect(design.chosen.back())).toRect();
    // Scrolls only when the last chosen element, or else the current band, is wholly out of view.
    // The added pixel keeps a rule from being an empty rectangle.
    if (!m_drag && !widget()->visibleRegion().intersects(current.adjusted(0, 0, 1, 1)))
        ensureVisible(current.left(), current.center().y());
}

void Canvas::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    widget()->resize(board().size());
    Q_EMIT zoomChanged();
}

void Canvas::wheelEvent(QWheelEvent* event)
{
    if (const int steps = zoomSteps(*event))
        zoomBy(steps);
    else
        QScrollArea::wheelEvent(event);
}

bool Canvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget())
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paintBoard(static_cast<QPaintEvent*>(event)->rect());
        return true;
    case QEvent::MouseButtonPress:
        press(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        m_drag ? drag(*static_cast<QMouseEvent*>(event)) : hover(static_cast<QMouseEvent*>(event)->position());
        return true;
    case QEvent::MouseButtonRelease:
        // Cleared first, since follow() neither shrinks the surface nor scrolls during a drag.
        m_drag.reset();
        follow();
        return true;
    case QEvent::MouseButtonDblClick:
        Q_EMIT contentWanted();
        return true;
    case QEvent::DragEnter:
        // source() is null for a drag from another application, which is thereby refused.
        event->setAccepted(static_cast<QDropEvent*>(event)->source());
        return true;
    case QEvent::Drop:
        drop(static_cast<QDropEvent*>(event)->position());
        return true;
    default:
        return QScrollArea::eventFilter(watched, event);
    }
}

void Canvas::paintBoard(const QRect& exposed)
{
    QPainter painter(widget());
    board().paint(painter, exposed);
    if (m_drag && m_drag->kind == Drag::Kind::Lasso && m_drag->hasBegun) {
        painter.setPen(QPen(theme::Accent, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(m_drag->from, m_drag->to));
    }
}

void Canvas::press(const QMouseEvent& event)
{
    setFocus();
    const Board shown = board();
    const QPointF point = event.position();
    const bool extends = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // Handles go before elements, and elements before grips. hover() tests in the same order, so
    // that the cursor foretells what a press will do.
    const Qt::Edges edges = shown.edgesAt(point);
    Design design = m_draft.design();
    Drag::Kind kind = Drag::Kind::Move;
    if (edges) {
        kind = Drag::Kind::Resize;
    } else if (const auto spot = shown.elementAt(point)) {
        if (extends)
            design.toggle(*spot);
        else if (!design.isChosen(*spot))
            design.choose(*spot);
    } else {
        kind = shown.isOnGrip(point) ? Drag::Kind::BandHeight : Drag::Kind::Lasso;
        // With Shift or Ctrl a lasso adds to the selection, so that is kept. A grip needs its band
        // to be current, because drag() resizes design.band.
        if (!extends || kind == Drag::Kind::BandHeight)
            design.chooseBand(shown.bandAt(point));
    }
    // Copies the design with its new selection, before the line below moves it away. Other buttons
    // select without starting a drag.
    if (event.button() == Qt::LeftButton)
        m_drag = Drag{kind, design, point, edges};
    m_draft.commit(std::move(design));
}

void Canvas::drag(const QMouseEvent& event)
{
    m_drag->to = event.position();
    m_drag->hasBegun |= (m_drag->to - m_drag->from).manhattanLength() >= PixelsBeforeDrag;
    if (!m_drag->hasBegun)
        return;
    // Measured on the design as it was at the press, so that bands don't shift under the mouse
    // when one of them grows.
    const Board before(m_drag->before, scale());
    const double step = event.modifiers() & Qt::ControlModifier ? FineStep : Step;
    const QPointF distance = snapped((m_drag->to - m_drag->from) / scale(), step);
    // Each step starts again from the copy, so rounding and limits don't add up, and going back
    // with the mouse takes them back too.
    Design design = m_drag->before;
    switch (m_drag->kind) {
    case Drag::Kind::Move:
        if (const int target = before.bandAt(m_drag->to), home = before.bandAt(m_drag->from);
            target != home && !design.chosen.empty() && design.choiceIsInOneBand()) {
            // The mouse's way includes the distance between the two bands, while a box is placed
            // from its own band's corner. With bands 28.75 mm apart, a drag of 30 mm leaves 1.25,
            // which snaps to 1.5, so a box at 2 mm goes to 3.5 mm in the target.
            const QPointF between = (before.bandRect(target).topLeft() - before.bandRect(home).topLeft()) / scale();
            carry(design, target, snapped(distance - between, step).y());
            design.moveChosen({distance.x(), 0});
        } else {
            design.moveChosen(distance);
        }
        break;
    case Drag::Kind::Resize:
        design.resizeChosen(m_drag->edges, distance);
        break;
    case Drag::Kind::BandHeight:
        design.setBandHeight(design.band, design.currentBand().height + distance.y());
        break;
    case Drag::Kind::Lasso:
        lasso(design, before, QRectF(m_drag->from, m_drag->to).normalized());
        break;
    }
    m_draft.commit(std::move(design), "drag");
}

void Canvas::hover(QPointF point)
{
    const Board shown = board();
    const Qt::Edges edges = shown.edgesAt(point);
    widget()->setCursor(edges                    ? cursorFor(edges)
                        : shown.elementAt(point) ? Qt::SizeAllCursor
                        : shown.isOnGrip(point)  ? Qt::SplitVCursor
                                                 : Qt::ArrowCursor);
}

void Canvas::drop(QPointF point)
{
    const int band = board().bandAt(point);
    const QPointF corner = snapped((point - board().bandRect(band).topLeft()) / scale(), Step);
    // The band is made current before the signal, as the corner is measured from that band.
    m_draft.change([band](Design& design) { design.chooseBand(band); });
    Q_EMIT dropped(corner);
}

void Canvas::nudge(QPointF direction, Qt::KeyboardModifiers modifiers)
{
    const QPointF distance = direction * (modifiers & Qt::ControlModifier ? FineStep : Step);
    const bool resizes = modifiers & Qt::ShiftModifier;
    // With elements chosen, an arrow moves them, or with Shift their right and bottom edges. With
    // none it steps to the next band, or with Shift changes the band's height; left and right then
    // have y = 0 and have no effect.
    const auto edit = [&](Design& design) {
        if (!design.chosen.empty())
            resizes ? design.resizeChosen(Qt::RightEdge | Qt::BottomEdge, distance) : design.moveChosen(distance);
        else if (resizes)
            design.setBandHeight(design.band, design.currentBand().height + distance.y());
        else
            design.chooseBand(design.band + int(direction.y()));
    };
    const bool onlySelects = m_draft.design().chosen.empty() && !resizes;
    m_draft.change(edit, onlySelects ? "" : resizes ? "resize" : "move");
}

void Canvas::keyPressEvent(QKeyEvent* event)
{
    // The next drag() step would start from m_drag->before and overwrite whatever a key had
    // changed.
    if (m_drag)
        return;
    if (event->matches(QKeySequence::SelectAll))
        return m_draft.change([](Design& design) { design.chosen = design.spots(); });
    switch (const int key = event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        return nudge({key == Qt::Key_Left ? -1.0 : 1.0, 0}, event->modifiers());
    case Qt::Key_Up:
    case Qt::Key_Down:
        return nudge({0, key == Qt::Key_Up ? -1.0 : 1.0}, event->modifiers());
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return m_draft.change([key](Design& design) { design.chooseNeighbour(key == Qt::Key_PageUp ? -1 : 1); });
    case Qt::Key_Escape:
        return m_draft.change([](Design& design) { design.chosen.clear(); });
    case Qt::Key_Delete:
        return m_draft.change(&Design::removeChosen);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        return Q_EMIT contentWanted();
    default:
        QScrollArea::keyPressEvent(event);
    }
}

} // namespace kevra
