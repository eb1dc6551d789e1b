#pragma once

#include "framework/forms/workspace.h"

#include <QThread>

#include <atomic>

namespace kevra {

/// Reads the whole data file in the background once the desk shows, since a damaged index lets a query miss rows
/// without a word. On a fault it says so and offers the rebuild of the indexes.
class IntegrityWatch : public QObject {
public:
    explicit IntegrityWatch(Workspace& workspace);
    ~IntegrityWatch() override;
    Q_DISABLE_COPY_MOVE(IntegrityWatch)

private:
    void report(const Error& fault);

    Workspace& m_workspace;
    std::atomic_bool m_stopping = false;
    QThread* m_thread = nullptr;
};

} // namespace kevra
