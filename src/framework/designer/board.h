#pragma once

#include "framework/designer/design.h"

class QPainter;

namespace kevra {

/// A design as it lies on the canvas: a ruler, and each band between its title bar and its grip. Points are pixels.
class Board {
public:
    static constexpr int Border = 14;

    struct Handle {
        Qt::Edges edges;
        QRectF rect;
    };

    /// `scale` is pixels to the millimetre.
    Board(const Design& design, double scale);

    double scale() const { return m_scale; }
    QSize size() const;
    /// Between the margins.
    QRectF bandRect(int band) const;
    QRectF elementRect(Spot spot) const;

    /// The nearest one, counting its title bar and grip.
    int bandAt(QPointF point) const;
    bool isOnGrip(QPointF point) const;
    /// The smallest one there, so that nothing hides behind a box.
    std::optional<Spot> elementAt(QPointF point) const;
    /// The edges that a handle of the selection moves; none away from the handles.
    Qt::Edges edgesAt(QPointF point) const;

    /// Only what lies in `visible`, so that a repaint costs as much on the largest paper as on the smallest.
    void paint(QPainter& painter, const QRectF& visible) const;

private:
    QRectF acrossPaper(double top, double height) const;
    QRectF gripRect(int band) const;
    std::vector<Handle> handles(Spot spot) const;

    void paintRuler(QPainter& painter, const QRectF& visible) const;
    void paintBand(QPainter& painter, int band, const QRectF& visible) const;
    void paintTitleBar(QPainter& painter, int band) const;
    void paintSelection(QPainter& painter) const;

    const Design& m_design;
    double m_scale;
    std::vector<double> m_tops;
};

} // namespace kevra
