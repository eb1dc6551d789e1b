/*
 * Polls for incoming calls once a second and shows who is calling. A tick first takes any finished
 * caller index from its mailbox, then runs one of two steps: with a caller-identification box it
 * opens a pop-up for a ringing line, otherwise it shows the host's call in the panel and may open
 * the partner's window. The index and the host's calls are read on detached threads that hand
 * their results over through mailboxes, so widgets and members are touched in the window's thread
 * alone. No call is matched until an index has arrived.
 */
#include "app/call_poll.h"

#include "framework/forms/screen.h"
#include "framework/forms/workspace.h"
#include "partners/rules/calls.h"

#include <QtWidgets>

#include <thread>

namespace kevra {

namespace {

/// Ticks between two readings of the partners' numbers, for those changed on other workstations. A partner
/// screen or call window closing here has them read at once.
constexpr int IndexRefreshTicks = 300;

constexpr Cell CustomerCell{3, 4};
constexpr Cell SupplierCell{1, 4};

} // namespace

CallPoll::CallPoll(Screen& desk, QWidget* panel, QLabel* number, QLabel* name)
    : QObject(&desk), m_desk(desk), m_panel(panel), m_number(number), m_name(name), m_timer(new QTimer(this)),
      m_indexBox(std::make_shared<Mailbox<std::shared_ptr<const CallerIndex>>>()),
      m_hostBox(std::make_shared<Mailbox<HostRead>>())
{
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_panel->hide();
}

void CallPoll::start()
{
    const Settings::CallerId mode = m_desk.settings().callerId();
    if (mode == Settings::CallerId::Off)
        return;
    // Display is the one mode with a box. In the modes left m_box stays null, which is what sends
    // tick() to the host's calls.
    if (mode == Settings::CallerId::Display) {
        const QString standIn = m_desk.context().home.path("callerid");
        m_box = openCallerIdBox(standIn);
        if (!m_box->start(m_desk.window()->winId())) {
            m_box.reset();
            // The message is the same whatever went wrong; the log says where the box was looked for.
            m_desk.context().trace.note("來電盒", QString("未就緒:AD101Device 未載入或未回應,替代資料夾 %1 不存在")
                                                      .arg(QDir::toNativeSeparators(standIn)));
            m_desk.warn("來電顯示設備未正確連接,無法啟動來電精靈功能");
            return;
        }
    }
    // Without this reading the first index would come only after IndexRefreshTicks ticks, and no
    // call would be shown until then.
    readIndex();
    m_timer->start();
}

void CallPoll::tick()
{
    // A modal window opened by a step holds that step; the ticks meanwhile wait for it.
    if (m_inStep)
        return;
    m_inStep = true;
    const auto done = qScopeGuard([this] { m_inStep = false; });
    takeIndex();
    // Once a call's partner window has closed, the numbers it may have added are read anew.
    const CallFlags& flags = m_desk.workspace().shared<CallFlags>();
    const bool holding = flags.telstatus || std::ranges::count(flags.callids, true) > 0;
    // The exchange stores the new state and yields the old one, so just the change from held to
    // free starts a reading: true then false reads, false then false does not.
    if (std::exchange(m_wasHolding, holding) && !holding)
        readIndex();
    if (!m_index)
        return;
    if (m_box)
        boxStep();
    else
        hostStep();
}

void CallPoll::readIndex()
{
    if (m_isIndexing)
        return;
    m_isIndexing = true;
    m_ticksSinceIndex = 0;
    // The thread holds copies and a share of the mailbox, not the poll itself, so it may finish
    // after the poll is gone.
    std::thread([location = m_desk.db().location(), box = m_indexBox, trace = m_desk.context().trace] {
        try {
            Database db(location);
            box->post(std::make_shared<const CallerIndex>(CallerIndex::read(db)));
        } catch (const std::exception& error) {
            trace.fault("funre", "Timer1", QString::fromUtf8(error.what()));
            // Posted after a failure too, since takeIndex lowers m_isIndexing only when something
            // arrives; with nothing posted, no later reading could start.
            box->post(std::make_shared<const CallerIndex>());
        }
    }).detach();
}

void CallPoll::takeIndex()
{
    if (auto index = m_indexBox->take()) {
        m_index = std::move(*index);
        m_isIndexing = false;
        m_lastMatch = {};
    }
    // At one tick a second, 300 ticks make five minutes, counted from the start of the last
    // reading. If that one is still running, readIndex returns and the next tick tries again.
    if (++m_ticksSinceIndex >= IndexRefreshTicks)
        readIndex();
}

// Shows what the last reading found, then starts the next, so a call appears on a later tick than
// the one that read it. While a reading is out, m_isReading keeps further threads from piling up.
void CallPoll::hostStep()
{
    // An open partner screen holds the poll.
    if (m_desk.workspace().shared<CallFlags>().telstatus)
        return;
    if (std::optional<HostRead> read = m_hostBox->take()) {
        m_isReading = false;
        if (!read->fault.isEmpty())
            reportOnce(read->fault);
        else
            m_faultReported = false;
        showHostCall(read->calls);
    }
    if (m_isReading)
        return;
    m_isReading = true;
    std::thread([folder = m_desk.settings().get(pos::telephonyFolder).trimmed(), box = m_hostBox] {
        HostRead read;
        try {
            read.calls = waitingCalls(folder);
        } catch (const std::exception& error) {
            read.fault = QString::fromUtf8(error.what());
        }
        box->post(std::move(read));
    }).detach();
}

void CallPoll::showHostCall(const std::optional<std::vector<HostCall>>& calls)
{
    // A reading without a list, as after a fault, leaves the shown call in place; an empty list
    // clears the panel.
    if (!calls)
        return;
    const QString station = m_desk.context().user.extension;
    const auto call =
        std::ranges::find_if(*calls, [&](const HostCall& waiting) { return ringsAt(waiting.extension, station); });
    if (call != calls->end()) {
        QWidget* main = m_desk.window();
        if (main->isMinimized())
            main->showMaximized();
    }
    const QString number = call == calls->end() ? QString() : call->number.trimmed();
    if (number.isEmpty()) {
        m_desk.workspace().shared<CallFlags>().telstatus = false;
        show({}, {});
        return;
    }
    const Caller caller = match(number);
    show(number, caller.isKnown() ? caller.name : QString(Caller::Unknown));
    if (m_desk.settings().is(pos::answersCalls, u"1"))
        openPartner(caller, number, true);
}

void CallPoll::boxStep()
{
    // Text that is not a number gives 0, so no line is read; 6 is cut to 4, the size of the
    // arrays.
    const int lines = std::clamp(m_desk.settings().get(pos::outsideLines).trimmed().toInt(), 0, 4);
    const std::array<bool, 4>& busy = m_desk.workspace().shared<CallFlags>().callids;
    std::array<std::optional<QString>, 4> numbers;
    // The lines are read before the first pop-up opens: busy refers to the live flags, and a
    // pop-up that changes them cannot alter which lines this tick serves.
    for (int line = 0; line < lines; ++line) {
        if (!busy[line])
            numbers[line] = m_box->callerNumber(line);
    }
    for (int line = 0; line < 4; ++line) {
        if (numbers[line]) {
            openPopUp(line + 1, boxNumber(*numbers[line]));
            m_box->clear(line);
        }
    }
}

void CallPoll::openPopUp(int line, const QString& number)
{
    const Caller caller = match(number);
    const QString name = QString("opentel%1").arg(line);
    Workspace& workspace = m_desk.workspace();
    // A second call on a line before its first pop-up has gone: that one has logged its call and makes room.
    if (Screen* earlier = workspace.find(name))
        earlier->dismiss();
    // The corners of the desk, for a pop-up of the size that the first line's takes.
    const QRect desk(m_desk.mapToGlobal(QPoint()), m_desk.size());
    const Request request{.arguments = {desk.top(), desk.left(), caller.kind, caller.code, number, caller.name,
                                        caller.address, caller.contact}};
    Screen* popUp = workspace.popUp(name, request, desk.topLeft());
    if (!popUp)
        return;
    const bool right = line == 2 || line == 4;
    const bool bottom = line >= 3;
    // right() is the last pixel inside, hence the + 1: on a desk from 0 to 999 a pop-up 300 wide
    // goes to 700. One wider than the desk would start left of it, so max holds it at the desk's
    // edge.
    popUp->move(right ? std::max(desk.left(), desk.right() + 1 - popUp->frameGeometry().width()) : desk.left(),
                bottom ? std::max(desk.top(), desk.bottom() + 1 - popUp->frameGeometry().height()) : desk.top());
}

void CallPoll::show(const QString& number, const QString& name)
{
    m_number->setText(number);
    m_name->setText(name);
    m_panel->setVisible(!number.isEmpty());
}

// Needs m_index, which tick() and answerShown() check first. The remembered number starts out
// empty, so an empty number is looked up each time rather than taken for one already matched.
Caller CallPoll::match(const QString& number)
{
    // A waiting call is shown on every tick: the same number is matched once.
    if (m_lastMatch.first != number || number.isEmpty())
        m_lastMatch = {number, matchCaller(m_desk.db(), *m_index, number)};
    return m_lastMatch.second;
}

void CallPoll::answerShown()
{
    const QString number = m_number->text().trimmed();
    if (number.isEmpty() || !m_index)
        return;
    m_lastMatch = {};
    openPartner(match(number), number, false);
}

void CallPoll::openPartner(const Caller& caller, const QString& number, bool automatically)
{
    Workspace& workspace = m_desk.workspace();
    const bool isCustomer = caller.kind == Correspondent::Customer;
    const bool isSupplier = caller.kind == Correspondent::Supplier;
    if (isCustomer || isSupplier) {
        const Cell cell = isCustomer ? CustomerCell : SupplierCell;
        if (automatically && !m_desk.context().rights(cell).allows(Right::Access))
            return;
        workspace.open(isCustomer ? "ctm" : "sup", {.arguments = {caller.code}, .cell = cell});
    } else {
        workspace.open("tunknow", {.arguments = {number}});
    }
}

void CallPoll::reportOnce(const QString& fault)
{
    // The flag stays up until hostStep takes a reading without a fault, so a lasting fault is
    // logged once and not on every reading.
    if (std::exchange(m_faultReported, true))
        return;
    m_desk.context().trace.fault("funre", "Timer1", fault);
    m_desk.status(fault);
}

} // namespace kevra
