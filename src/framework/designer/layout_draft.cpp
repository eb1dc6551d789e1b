/*
 * Holds the current design between two stacks of whole designs, one for undo and one for redo.
 * Layouts are compared by their text, so a difference counts as a step, or as unsaved, only if
 * toText writes it.
 */
#include "framework/designer/layout_draft.h"

namespace kevra {

LayoutDraft::LayoutDraft(Layout layout)
    : m_design(std::move(layout)), m_text(m_design.layout.toText()), m_savedText(m_text)
{
}

void LayoutDraft::commit(Design next, const QString& gesture)
{
    const QString text = next.layout.toText();
    if (text != m_text) {
        // Only the first change of a gesture stores the design before it: typing 1, 12 and 123
        // under one gesture leaves one step. Changes without a gesture are never merged.
        if (gesture.isEmpty() || gesture != m_gesture)
            m_past.push_back(m_design);
        m_future.clear();
        m_gesture = gesture;
    } else if (gesture != m_gesture) {
        // Selecting something else between two edits ends the gesture, so the same field edited
        // for another element starts a new step.
        endGesture();
    }
    m_design = std::move(next);
    m_text = text;
    Q_EMIT changed();
}

void LayoutDraft::change(const std::function<void(Design&)>& edit, const QString& gesture)
{
    Design next = m_design;
    edit(next);
    commit(std::move(next), gesture);
}

void LayoutDraft::step(std::vector<Design>& from, std::vector<Design>& to)
{
    if (from.empty())
        return;
    to.push_back(std::exchange(m_design, std::move(from.back())));
    from.pop_back();
    m_text = m_design.layout.toText();
    endGesture();
    Q_EMIT changed();
}

} // namespace kevra
