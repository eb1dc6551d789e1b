#pragma once

#include "framework/printing/tool_window.h"

namespace kevra {

class CodeEdit;

/// `prgedit`: edits the per-installation program whose path is its argument. The file need not exist yet.
class ProgramEditor : public ToolWindow {
public:
    explicit ProgramEditor(const Opening& opening);

    QSize sizeHint() const override { return {980, 680}; }

private:
    void takeFocus() override;
    void closeRequested() override;

    BarParts tools();
    void check();
    void save();

    const QString m_path;
    CodeEdit* m_code = nullptr;
};

} // namespace kevra
