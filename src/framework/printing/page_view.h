#pragma once

#include "framework/forms/messages.h"
#include "report/engine/document.h"
#include "report/engine/page_painter.h"

#include <QAbstractScrollArea>
#include <QTimer>

namespace kevra {

/// The pages of a document one below the other. Only those in view are painted.
///
/// A document that is still being laid out goes on a page at a time between the user's keys and clicks, so that its
/// first page is shown at once; whatever needs a page further on lays out as far as that, with the progress shown.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class Fitting { None, Width, Page };

    /// The document must stay as it is for as long as it is shown. The window tells the progress and the failures;
    /// `inTurn` says whether a page may be laid out while the window waits.
    PageView(const Document& document, const Messages& window, std::function<bool()> inTurn);
    void setDocument(const Document& document);

    /// The pages laid out so far.
    int pageCount() const { return m_document->laidOutPages(); }
    bool isLaidOut() const { return m_document->isLaidOut(); }
    /// From 0.
    int currentPage() const { return m_page; }
    /// Past the last page is the last.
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
    void followDocument();
    void layOutInTurn();
    void layOut(const std::function<void()>& work);
    /// Lays out as far as that page.
    void reach(int page);
    void showLaidOut();
    void setRanges();
    void setZoom(double zoom);
    double fittedZoom() const;
    /// Pixels to the millimetre.
    double scale() const;
    int pitch() const;
    QRect sheetRect(int page) const;

    const Document* m_document;
    Messages m_window;
    std::function<bool()> m_inTurn;
    QTimer m_layingOut;
    int m_shownPages = 0;
    int m_shownFinished = 0;
    PagePainter m_painter;
    Fitting m_fitting = Fitting::None;
    double m_zoom = 1;
    int m_page = 0;
    QString m_wanted;
    std::vector<Document::Match> m_matches;
    int m_match = 0;
};

} // namespace kevra
