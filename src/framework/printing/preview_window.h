#pragma once

#include "framework/printing/tool_window.h"
#include "report/engine/document.h"

namespace kevra {

class PageView;

/// A report on the screen, to be leafed through, searched and printed.
class PreviewWindow : public ToolWindow {
public:
    PreviewWindow(const Opening& opening, Document document);

    /// The report that the window was opened with.
    const Document& document() const { return m_document; }

    QSize sizeHint() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }

protected:
    PageView& view() const { return *m_view; }
    /// What the print button prints.
    virtual const Document& subject() const { return m_document; }
    /// Further buttons, before the one that closes.
    virtual BarParts fileTools() { return {}; }

private:
    void opened() override;
    void takeFocus() override;
    void keyPressEvent(QKeyEvent* event) override;

    BarParts pageTools();
    BarParts zoomTools();
    BarParts findTools();
    Command printTool();
    void findText(bool forward);

    Document m_document;
    PageView* m_view;
};

} // namespace kevra
