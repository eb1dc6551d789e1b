#pragma once

#include "framework/forms/messages.h"
#include "framework/forms/registry.h"

#include <QMdiArea>

namespace kevra {

/// The inside of the main window: it opens windows by name and holds those that are not modal.
class Workspace : public QMdiArea, public Messages {
    Q_OBJECT

public:
    Workspace(Context& context, const Registry& registry, QWidget* parent = nullptr);
    ~Workspace() override;

    Context& context() const { return m_context; }
    const Registry& registry() const { return m_registry; }

    /// As a menu bar does. A screen that is open already comes to the front.
    void open(const QString& name, const Request& request = {});
    /// A small window of its own at that place on the display, in front of the screens and answerable even while a
    /// modal one is open. It closes by its own buttons.
    Screen* popUp(const QString& name, const Request& request, QPoint place);
    /// Modal; nothing when the user gave no answer or may not open it.
    std::optional<Choice> ask(const QString& name, const Request& request = {}, Screen* opener = nullptr);

    bool isOpen(const QString& name) const { return find(name) != nullptr; }
    /// The latest open window of that name.
    Screen* find(const QString& name) const;
    /// Oldest first.
    const std::vector<Screen*>& screens() const { return m_screens; }

    /// Shown behind every screen.
    void setBackdrop(QWidget* backdrop);

    /// What the windows of one workstation share beyond the context, such as the printer: one T, made at first use.
    template <class T>
    T& shared()
    {
        std::shared_ptr<void>& object = m_shared[typeid(T).name()];
        if (!object)
            object = std::make_shared<T>();
        return *static_cast<T*>(object.get());
    }

    /// Shuts down as soon as the windows that are waiting have closed.
    void endProgram() { Q_EMIT programEnded(); }

Q_SIGNALS:
    void programEnded();

private:
    friend class Screen;

    std::unique_ptr<Screen> create(const QString& name, const Request& request, Screen* opener);
    void embed(Screen* screen);
    /// The screen's frame takes the size and place that it would take were it opened now.
    void fit(QMdiSubWindow* frame);
    /// What the frames may fill: the inside, as it is while nothing needs a bar to scroll it.
    QSize room() const { return maximumViewportSize(); }
    /// Where and as large as the user made it, as far as the room holds it whole.
    void keepInRoom(QMdiSubWindow* frame);
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Context& m_context;
    const Registry& m_registry;
    std::vector<Screen*> m_screens;
    QWidget* m_backdrop = nullptr;
    /// The size that the frames were last laid out for.
    QSize m_laidOutFor;
    /// While a frame is placed for the room, which no button held meanwhile makes the user's doing.
    bool m_placing = false;
    std::map<std::string, std::shared_ptr<void>> m_shared;
};

} // namespace kevra
