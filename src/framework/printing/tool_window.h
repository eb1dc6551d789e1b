#pragma once

#include "framework/forms/commands.h"
#include "framework/forms/screen.h"

namespace kevra {

class ReportScreen;

/// A window to work in: large, with the frame's buttons, and untouched by screen programs.
class ToolWindow : public Screen {
public:
    explicit ToolWindow(const Opening& opening);

    QSize sizeHint() const override { return {1340, 860}; }

protected:
    /// The nearest among its openers; null when there is none.
    ReportScreen* reportScreen() const;
    /// Asks about unsaved changes; true when the window may close. `save` answers whether it did.
    bool mayDiscard(const QString& fileName, const std::function<bool()>& save);

    /// The groups side by side, and at the far end the button that closes the window.
    Item toolBar(const std::vector<BarParts>& groups);
    BarParts zoomButtons(std::function<double()> zoom, std::function<void(int steps)> zoomBy, Hook fitWidth);
    /// A text that follows the window. It keeps the room of `widest`, so that nothing beside it moves.
    Item readout(const QString& widest, std::function<QString()> text);
};

/// A button of a tool bar; without a caption it is only a picture. The key, if any, is named in its tool tip.
Command tool(const QString& caption, const QString& icon, const QString& tip, Hook action,
             const QKeySequence& key = {});

} // namespace kevra
