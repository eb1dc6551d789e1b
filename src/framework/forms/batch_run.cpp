/*
 * Runs slow steps one at a time on another thread while the calling thread goes on handling window
 * events.
 */
#include "framework/forms/batch_run.h"

#include "framework/forms/progress_window.h"
#include "framework/forms/screen.h"

#include <QtWidgets>

#include <future>

namespace kevra {

int runBatch(Screen& screen, int count, const std::function<QString(int)>& shown, const std::function<void(int)>& step,
             const std::function<void(int)>& afterwards)
{
    const std::unique_ptr<QProgressDialog> progress = stoppableProgress(screen, count);
    progress->setWindowModality(Qt::WindowModal);
    int done = 0;
    for (; done < count && !progress->wasCanceled(); ++done) {
        progress->setLabelText(shown(done));
        progress->setValue(done);
        auto running = std::async(std::launch::async, step, done);
        // Events are handled here so that the stop button reacts; the loop above looks at it
        // between steps.
        while (running.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Rethrows what the step threw, which ends the batch before `afterwards`.
        running.get();
        if (afterwards)
            afterwards(done);
    }
    progress->setValue(count);
    // A stop during the third of five steps gives 3, as that step still finishes.
    return done;
}

} // namespace kevra
