#pragma once

#include "framework/designer/layout_draft.h"
#include "framework/printing/tool_window.h"

namespace kevra {

class Canvas;
class FieldList;

/// `designer`: edits the layout that its argument names, and saves it into the program folder.
class DesignerWindow : public ToolWindow {
public:
    explicit DesignerWindow(const Opening& opening);

private:
    void takeFocus() override;
    void closeRequested() override;

    Layout startingLayout();
    Report openersReport() const;
    /// The opener's report, with samples as far as it is not this layout's.
    Report trialReport() const;

    BarParts fileTools();
    BarParts editTools();
    BarParts insertTools();
    BarParts zoomTools();
    Item statusLine();

    void edit(const std::function<void(Design&)>& change);
    void addElement(ElementKind kind);
    void addField(std::optional<QPointF> corner);
    void offerBands();
    void editContent();
    /// Selects the first faulty expression and answers what is wrong with it; empty when nothing is.
    QString showFault(const Report& report);
    void preview();
    bool save();

    const QString m_name;
    const ReportStyle m_style;
    const Report m_report;
    LayoutDraft m_draft;
    FieldList* m_fields;
    Canvas* m_canvas;
};

} // namespace kevra
