#pragma once

#include "store/table_copy.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;

namespace kevra {

class Screen;

/// A progress window over the screen, titled as it is, from 0 to `most`, whose one button is 停止.
std::unique_ptr<QProgressDialog> stoppableProgress(Screen& screen, int most);

/// Long work on the window's own thread, where the database is: a window over the screen says how far it is and
/// offers 停止. Once that is pressed, progress() throws a Refusal with `stopped`, for the work to give up. When its
/// transaction is undone, stopped or failed, the window says so first, as the undoing of many rows takes a while.
class ProgressWindow {
public:
    ProgressWindow(Screen& screen, const QString& stopped);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    Progress progress();

private:
    void show(int done, int total);
    /// Paints the window and takes the user's input now and then; throws once 停止 was pressed.
    void answer();
    void showUndoing();

    Screen& m_screen;
    std::unique_ptr<QProgressDialog> m_dialog;
    QString m_stopped;
    QElapsedTimer m_sincePainted;
};

} // namespace kevra
