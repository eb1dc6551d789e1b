#pragma once

#include "framework/forms/messages.h"
#include "report/engine/report.h"

#include <QElapsedTimer>

namespace kevra {

/// For as long as it lives, a status that counts the work done and keeps the window painted.
class ProgressNote {
public:
    ProgressNote(const Messages& window, QString text);
    ~ProgressNote() { m_window.clearStatus(); }
    Q_DISABLE_COPY_MOVE(ProgressNote)

    Progress progress();

private:
    const Messages& m_window;
    QString m_text;
    QElapsedTimer m_sinceShown;
};

QString compilingText(const Messages& window);

} // namespace kevra
