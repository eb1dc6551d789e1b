#pragma once

#include <QPlainTextEdit>

namespace kevra {

/// A text box for JavaScript: numbered lines, colours, and indentation that carries on.
class CodeEdit : public QPlainTextEdit {
public:
    CodeEdit();

    /// Goes to that line, counted from 1, and marks it until the text changes.
    void markFault(int line);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void placeGutter();
    void paintGutter();
    void tintCurrentLine();

    QWidget* m_gutter = new QWidget(this);
    int m_faultyLine = 0;
};

} // namespace kevra
