#pragma once

#include <QSyntaxHighlighter>

namespace kevra {

/// Colours the comments, texts, keywords and numbers of JavaScript.
class ScriptColours : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

private:
    void highlightBlock(const QString& line) override;
};

} // namespace kevra
