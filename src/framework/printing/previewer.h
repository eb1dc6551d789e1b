#pragma once

#include "framework/printing/preview_window.h"

namespace kevra {

struct ExportKind;

/// `kvpreview`: the preview with every export, mail, and saved documents to open.
class Previewer : public PreviewWindow {
public:
    explicit Previewer(const Opening& opening, Document document = {});

private:
    /// The report it was opened with, whatever is in view; without one, the saved document.
    const Document& subject() const override { return document().laidOutPages() > 0 ? document() : m_opened; }
    BarParts fileTools() override;

    void openSaved();
    void exportAs(const ExportKind& kind);
    void mail();

    Document m_opened;
};

} // namespace kevra
