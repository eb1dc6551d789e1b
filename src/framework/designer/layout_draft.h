#pragma once

#include "framework/designer/design.h"

#include <QObject>

namespace kevra {

/// The design being worked on, with the steps that led to it.
class LayoutDraft : public QObject {
    Q_OBJECT

public:
    explicit LayoutDraft(Layout layout);

    const Design& design() const { return m_design; }

    /// Changes that follow each other under one `gesture` (a drag, typing into a field) are undone together. A change
    /// of the selection alone is no step.
    void commit(Design next, const QString& gesture = {});
    void change(const std::function<void(Design&)>& edit, const QString& gesture = {});
    void endGesture() { m_gesture.clear(); }

    bool canUndo() const { return !m_past.empty(); }
    bool canRedo() const { return !m_future.empty(); }
    void undo() { step(m_past, m_future); }
    void redo() { step(m_future, m_past); }

    bool isModified() const { return m_text != m_savedText; }
    void markSaved() { m_savedText = m_text; }

Q_SIGNALS:
    void changed();

private:
    void step(std::vector<Design>& from, std::vector<Design>& to);

    Design m_design;
    QString m_text;
    QString m_savedText;
    QString m_gesture;
    std::vector<Design> m_past;
    std::vector<Design> m_future;
};

} // namespace kevra
