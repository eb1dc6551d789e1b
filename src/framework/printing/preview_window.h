#pragma once

#include "framework/forms/screen.h"
#include "framework/report/engine/document.h"

namespace kevra {

class PreviewWindow : public Screen {
public:
    PreviewWindow(const Opening& opening, Document document) : Screen(opening), m_document(std::move(document))
    {
        setBody(cancelButton());
    }

    const Document& document() const { return m_document; }

private:
    Document m_document;
};

} // namespace kevra
