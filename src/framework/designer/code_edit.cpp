/*
 * Adds to a plain text editor a gutter of line numbers, a tint on the current line and another on
 * a line marked as faulty. The gutter is a bare child widget whose paint events eventFilter()
 * diverts to paintGutter(); placeGutter() keeps a margin free for it when the editor is resized or
 * its number of lines changes. Both tints come from tintCurrentLine(), which reads m_faultyLine,
 * so that field has to be set first.
 */
#include "framework/designer/code_edit.h"

#include "framework/designer/script_colours.h"
#include "framework/forms/theme.h"

#include <QtWidgets>

namespace kevra {

namespace {

constexpr int IndentWidth = 4;
constexpr int GutterPadding = 10;
constexpr QColor CurrentLine{0xee, 0xf4, 0xfb};
constexpr QColor FaultyLine{0xff, 0xdd, 0xdd};

} // namespace

CodeEdit::CodeEdit()
{
    QFont fixed("Noto Sans Mono CJK TC");
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(15);
    setFont(fixed);
    setAccessibleName("程式內容");
    setLineWrapMode(NoWrap);
    // Measured in the font set above, so setFont() has to come first.
    setTabStopDistance(IndentWidth * fontMetrics().horizontalAdvance(u' '));
    new ScriptColours(document());

    m_gutter->installEventFilter(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEdit::placeGutter);
    // The overload without arguments drops the signal's rectangle, so the whole gutter is
    // repainted at each scroll.
    connect(this, &QPlainTextEdit::updateRequest, m_gutter, qOverload<>(&QWidget::update));
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEdit::tintCurrentLine);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        m_faultyLine = 0;
        tintCurrentLine();
    });
}

void CodeEdit::markFault(int line)
{
    // A line past the end marks the last one, and 0 marks the first.
    m_faultyLine = std::clamp(line, 1, blockCount());
    setTextCursor(QTextCursor(document()->findBlockByNumber(m_faultyLine - 1)));
    // Moving the cursor tints as well, but not if it stood there already.
    tintCurrentLine();
}

void CodeEdit::tintCurrentLine()
{
    QList<QTextEdit::ExtraSelection> tints;
    const auto tint = [&](const QTextBlock& line, QColor colour) {
        QTextCharFormat format;
        format.setBackground(colour);
        format.setProperty(QTextFormat::FullWidthSelection, true);
        tints.append({QTextCursor(line), format});
    };
    tint(textCursor().block(), CurrentLine);
    // Added second, so that it covers the other tint when the cursor is on the faulty line.
    if (m_faultyLine > 0)
        tint(document()->findBlockByNumber(m_faultyLine - 1), FaultyLine);
    setExtraSelections(tints);
}

void CodeEdit::placeGutter()
{
    const int width = fontMetrics().horizontalAdvance(QString::number(std::max(blockCount(), 100))) + 2 * GutterPadding;
    setViewportMargins(width, 0, 0, 0);
    m_gutter->setGeometry({contentsRect().topLeft(), QSize(width, viewport()->height())});
}

void CodeEdit::paintGutter()
{
    QPainter painter(m_gutter);
    painter.fillRect(m_gutter->rect(), theme::ReadOnly);
    for (QTextBlock line = firstVisibleBlock(); line.isValid(); line = line.next()) {
        const QRectF rect = blockBoundingGeometry(line).translated(contentOffset());
        if (rect.top() > m_gutter->height())
            break;
        painter.setPen(line == textCursor().block() ? theme::Accent : theme::Muted.lighter(130));
        painter.drawText(QRectF(0, rect.top(), m_gutter->width() - GutterPadding, rect.height()),
                         Qt::AlignRight | Qt::AlignTop, QString::number(line.blockNumber() + 1));
    }
}

bool CodeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_gutter || event->type() != QEvent::Paint)
        return QPlainTextEdit::eventFilter(watched, event);
    paintGutter();
    return true;
}

void CodeEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    placeGutter();
}

void CodeEdit::keyPressEvent(QKeyEvent* event)
{
    static const QRegularExpression indentation(R"(^[ \t]*)");
    const QTextCursor cursor = textCursor();
    // Enter copies the blanks left of the cursor: at column 2 of 4 blanks it copies 2, and the 2
    // after the cursor follow, which makes 4 again. Tab fills up to the next multiple of 4, with 2
    // spaces from column 6 and 4 from column 8.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        insertPlainText(u'\n' + indentation.match(cursor.block().text().left(cursor.positionInBlock())).captured());
    else if (event->key() == Qt::Key_Tab)
        insertPlainText(QString(IndentWidth - cursor.positionInBlock() % IndentWidth, u' '));
    else
        return QPlainTextEdit::keyPressEvent(event);
    ensureCursorVisible();
}

} // namespace kevra
