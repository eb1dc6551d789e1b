#pragma once

#include "framework/designer/board.h"
#include "framework/designer/layout_draft.h"

#include <QScrollArea>

namespace kevra {

/// Where the mouse and the keys work on a draft.
class Canvas : public QScrollArea {
    Q_OBJECT

public:
    explicit Canvas(LayoutDraft& draft);

    /// In the coordinates of widget().
    Board board() const { return {m_draft.design(), scale()}; }
    /// 1 is true size.
    double zoom() const;
    void zoomBy(int steps);
    void fitWidth();

Q_SIGNALS:
    void zoomChanged();
    /// A double click or Enter on an element.
    void contentWanted();
    /// Something was dragged onto the current band, to this point in millimetres.
    void dropped(QPointF corner);

private:
    struct Drag {
        enum class Kind { Move, Resize, BandHeight, Lasso };

        Kind kind;
        Design before;
        QPointF from;
        Qt::Edges edges;
        QPointF to = from;
        bool hasBegun = false;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    double scale() const;
    void follow();
    void paintBoard(const QRect& exposed);
    void press(const QMouseEvent& event);
    void drag(const QMouseEvent& event);
    void hover(QPointF point);
    void drop(QPointF point);
    void nudge(QPointF direction, Qt::KeyboardModifiers modifiers);

    LayoutDraft& m_draft;
    /// Nothing while the paper is fitted to the width.
    std::optional<double> m_zoom;
    std::optional<Drag> m_drag;
};

} // namespace kevra
