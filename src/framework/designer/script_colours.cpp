/*
 * Colours a line with one pattern whose four groups are the kinds of token, and carries an open
 * block comment to the next line through the block state.
 */
#include "framework/designer/script_colours.h"

#include "framework/forms/theme.h"

#include <QRegularExpression>

namespace kevra {

namespace {

enum LineEnd { InCode, InComment };

/// In the order of the pattern's groups.
constexpr QColor Colours[] = {{0x3f, 0x7d, 0x4e}, {0xa8, 0x44, 0x1c}, theme::Accent, {0x80, 0x3c, 0xa8}};

} // namespace

void ScriptColours::highlightBlock(const QString& line)
{
    static const QRegularExpression token(
        R"((//.*|/\*.*?(?:\*/|$))|("(?:\\.|[^"\\])*"?|'(?:\\.|[^'\\])*'?|`[^`]*`?))"
        R"(|\b(break|case|catch|class|const|continue|default|delete|do|else|false|finally|for|function|if|in|let|new)"
        R"(|null|of|return|switch|this|throw|true|try|typeof|undefined|var|while)\b|\b(\d+(?:\.\d+)?)\b)");
    // A line that starts inside a comment gets the opening put back in front, so the pattern sees
    // it as one. Positions are then shifted back by those two characters.
    const QString carriedOver = previousBlockState() == InComment ? "/*" : "";
    setCurrentBlockState(InCode);
    for (const QRegularExpressionMatch& match : token.globalMatch(carriedOver + line)) {
        const int start = int(std::max<qsizetype>(0, match.capturedStart() - carriedOver.size()));
        setFormat(start, int(match.capturedEnd() - carriedOver.size()) - start, Colours[match.lastCapturedIndex() - 1]);
        if (match.captured().startsWith("/*") && !match.captured().mid(2).endsWith("*/"))
            setCurrentBlockState(InComment);
    }
}

} // namespace kevra
