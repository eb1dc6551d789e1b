#pragma once

#include "contacts/rules/caller_id.h"
#include "platform/caller_id_box.h"
#include "platform/telephony_tables.h"

#include <QObject>

#include <mutex>

class QLabel;
class QTimer;
class QWidget;

namespace kevra {

class Screen;

/// What a worker thread hands back to the window's thread; it outlives whichever of the two ends first.
template <class T>
class Mailbox {
public:
    void post(T value)
    {
        const std::scoped_lock lock(m_mutex);
        m_value = std::move(value);
    }
    std::optional<T> take()
    {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_value, std::nullopt);
    }

private:
    std::mutex m_mutex;
    std::optional<T> m_value;
};

/// The start desk's call panel and its one-second `Timer1`: calls from the telephony host's table or from the
/// caller-identification box, matched to a customer or supplier. Files and the index are read off the window's
/// thread, so a share that does not answer never holds the desk up.
class CallPoll : public QObject {
public:
    /// The panel shows "來電:", the number and the name; it stays hidden while no call is shown.
    CallPoll(Screen& desk, QWidget* panel, QLabel* number, QLabel* name);

    /// Once the desk is open. A box that is not ready is reported and the timer stays off for the run.
    void start();
    /// The panel's answer area.
    void answerShown();

private:
    struct HostRead {
        std::optional<std::vector<HostCall>> calls;
        QString fault;
    };

    void tick();
    void readIndex();
    void takeIndex();
    void hostStep();
    void showHostCall(const std::optional<std::vector<HostCall>>& calls);
    void boxStep();
    void openPopUp(int line, const QString& number);
    void show(const QString& number, const QString& name);
    Caller match(const QString& number);
    /// As a click would, unless the user may not open the partner's screen: then the call just stays shown.
    void openPartner(const Caller& caller, const QString& number, bool automatically);
    void reportOnce(const QString& fault);

    Screen& m_desk;
    QWidget* m_panel;
    QLabel* m_number;
    QLabel* m_name;
    QTimer* m_timer;
    std::unique_ptr<CallerIdBox> m_box;
    bool m_inStep = false;
    bool m_isReading = false;
    bool m_faultReported = false;
    bool m_wasHolding = false;
    int m_ticksSinceIndex = 0;
    std::shared_ptr<const CallerIndex> m_index;
    bool m_isIndexing = false;
    std::shared_ptr<Mailbox<std::shared_ptr<const CallerIndex>>> m_indexBox;
    std::shared_ptr<Mailbox<HostRead>> m_hostBox;
    std::pair<QString, Caller> m_lastMatch;
};

} // namespace kevra
