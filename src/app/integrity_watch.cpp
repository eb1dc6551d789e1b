#include "app/integrity_watch.h"

#include "shell/menu_table.h"
#include "store/upkeep.h"

#include <QDir>

namespace kevra {

namespace {

/// The offer opens what the menu bar opens, with the rights of that bar.
std::optional<Cell> reindexCell()
{
    for (const MenuBar* bar : allMenuBars()) {
        if (bar->kind == MenuBar::Kind::Reindex)
            return bar->cell;
    }
    return std::nullopt;
}

} // namespace

IntegrityWatch::IntegrityWatch(Workspace& workspace) : QObject(&workspace), m_workspace(workspace)
{
    const Location location = workspace.context().db().location();
    if (location.engine != Engine::Sqlite)
        return;
    m_thread = QThread::create([this, location] {
        std::optional<Error> fault;
        try {
            // A connection of its own, made and ended in this thread.
            Database file(location);
            fault = integrityFault(file, [this] { return !m_stopping; });
        } catch (const StoreError& error) {
            // Another workstation writing is no fault of the file.
            if (error.kind() != StoreError::Kind::Busy)
                fault = error;
        }
        if (fault && !m_stopping)
            QMetaObject::invokeMethod(
                this, [this, fault = *fault] { report(fault); }, Qt::QueuedConnection);
    });
    m_thread->start(QThread::LowPriority);
}

IntegrityWatch::~IntegrityWatch()
{
    if (!m_thread)
        return;
    m_stopping = true;
    m_thread->wait();
    delete m_thread;
}

void IntegrityWatch::report(const Error& fault)
{
    const QString file = QDir::toNativeSeparators(m_workspace.context().db().location().address);
    const QString text = QString("資料檔 %1 已損壞,查詢可能漏列資料\n"
                                 "請所有人離開系統後,在「系統資料索引」按「執行維護」重建索引;現在開啟嗎?")
                             .arg(file);
    // What the engine said goes to the day's log.
    if (m_workspace.failed(MessageKind::YesNo, text, fault) == Answer::Yes)
        m_workspace.ask("autondx", {.cell = reindexCell()});
}

} // namespace kevra
