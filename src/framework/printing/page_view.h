#pragma once

#include "report/engine/document.h"
#include "report/engine/page_painter.h"

#include <QAbstractScrollArea>

namespace kevra {

/// The pages of a document one below the other. Only those in view are painted.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class Fitting { None, Width, Page };

    /// The document must stay as it is for as long as it is shown.
    explicit PageView(const Document& document);
    void setDocument(const Document& document);

    int pageCount() const { return m_document->pageCount(); }
    /// From 0.
    int currentPage() const { return m_page; }
    void showPage(int page);

    /// 1 is true size.
    double zoom() const { return m_zoom; }
    void zoomBy(int steps);
    void fit(Fitting fitting);

    /// Marks every match and goes to the next or the one before, around the ends. False when there is none.
    bool find(const QString& text, bool forward);
    /// "2 / 7"; empty when nothing is marked.
    QString matchPosition() const;

Q_SIGNALS:
    /// The page, the zoom or the match.
    void changed();

private:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    void paintPage(QPainter& painter, int page);
    void setZoom(double zoom);
    double fittedZoom() const;
    /// Pixels to the millimetre.
    double scale() const;
    int pitch() const;
    QRect sheetRect(int page) const;

    const Document* m_document;
    PagePainter m_painter;
    Fitting m_fitting = Fitting::None;
    double m_zoom = 1;
    int m_page = 0;
    QString m_wanted;
    std::vector<Document::Match> m_matches;
    int m_match = 0;
};

} // namespace kevra
