/*
 * A window that loads a program's text into a code editor, checks its syntax on request and writes
 * it back to the same path. Each change of text or cursor triggers a refresh, which sets the
 * window's modified mark from the document. That document flag also decides whether closing asks
 * first. Saving does not check the syntax, so an unfinished program can be stored.
 */
#include "framework/designer/program_editor.h"

#include "framework/designer/code_edit.h"
#include "platform/script.h"
#include "platform/whole_file.h"

#include <QtWidgets>

namespace kevra {

namespace {

QString readProgram(const QString& path)
{
    // The decoder is a named object because its error state is asked for after the text has been
    // converted.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = QFile::exists(path) ? decoder(readWholeFile(path)) : QString();
    // Saving would destroy whatever could not be read.
    if (decoder.hasError())
        throw Error("程式檔須以 UTF-8 編碼儲存:" + path);
    return text;
}

} // namespace

ProgramEditor::ProgramEditor(const Opening& opening)
    : ToolWindow(opening), m_path(argument(0).isEmpty() ? context().home.program("untitled") : argument(0).text())
{
    // Read before any control is made, so a file that cannot be decoded ends the opening with its
    // error.
    const QString text = readProgram(m_path);
    m_code = new CodeEdit;
    // Filling the editor this way resets its undo history, so undo cannot go back past the loaded
    // text.
    m_code->setPlainText(text);
    const Item position = readout("第 0000 行,第 000 字", [this] {
        const QTextCursor cursor = m_code->textCursor();
        // Qt counts blocks and positions from 0, while the readout counts from 1.
        return QString("第 %1 行,第 %2 字").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1);
    });
    // Qt shows the modified mark in place of [*] and drops the placeholder while the window is
    // unmodified.
    setTitle("程式編輯 - " + QFileInfo(m_path).fileName() + "[*]");
    setBody(Stack{toolBar({tools()}), m_code, Strip{note(QDir::toNativeSeparators(m_path)), stretch, position}});

    onRefresh([this] { setWindowModified(m_code->document()->isModified()); });
    connect(m_code, &QPlainTextEdit::textChanged, this, &Screen::refresh);
    connect(m_code, &QPlainTextEdit::cursorPositionChanged, this, &Screen::refresh);
    bindKey(Qt::Key_F7, [this] { check(); });
}

BarParts ProgramEditor::tools()
{
    return {tool(
                "存檔", "document-save", "儲存程式", [this] { save(); }, QKeySequence::Save)
                .named("savebtn"),
            tool("檢查語法", "tools-check-spelling", "檢查語法,但不執行 (F7)", [this] { check(); }), br,
            tool("復原", "edit-undo", "復原上一步", [this] { m_code->undo(); }).enabledWhen([this] {
                return m_code->document()->isUndoAvailable();
            }),
            tool("重做", "edit-redo", "重做下一步", [this] { m_code->redo(); }).enabledWhen([this] {
                return m_code->document()->isRedoAvailable();
            })};
}

void ProgramEditor::takeFocus()
{
    m_code->setFocus();
}

void ProgramEditor::closeRequested()
{
    const auto saved = [this] { return guarded([this] { save(); }); };
    // An unmodified text closes without a question, since mayDiscard is called only when there is
    // something to lose.
    if (!m_code->document()->isModified() || mayDiscard(QFileInfo(m_path).fileName(), saved))
        dismiss();
}

void ProgramEditor::check()
{
    try {
        checkSyntax(m_code->toPlainText(), m_path);
    } catch (const ScriptError& error) {
        // The line is marked first and the error then passed on, so the success message below is
        // reached only when checkSyntax returns normally.
        m_code->markFault(error.line());
        throw;
    }
    status("語法正確");
}

void ProgramEditor::save()
{
    writeWholeFile(m_path, m_code->toPlainText().toUtf8());
    // Comes after the write: should that throw, the text still counts as modified and closing
    // still asks.
    m_code->document()->setModified(false);
    status("存檔完畢");
}

} // namespace kevra
