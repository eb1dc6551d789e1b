#include "platform/command.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace kevra {

namespace {

void prepare(QProcess& process, const ExternalCommand& command)
{
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setStandardInputFile(QProcess::nullDevice());
}

bool succeeded(const QProcess& process)
{
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

bool ExternalCommand::start(const QString& folder) const
{
    QProcess process;
    prepare(process, *this);
    process.setWorkingDirectory(folder);
    return process.startDetached();
}

std::optional<QString> ExternalCommand::run(std::chrono::milliseconds limit) const
{
    QProcess process;
    prepare(process, *this);
    process.start();
    if (process.waitForFinished(int(limit.count())) && succeeded(process))
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    process.kill();
    process.waitForFinished();
    return std::nullopt;
}

bool ExternalCommand::handOver(std::chrono::milliseconds patience) const
{
    auto process = std::make_unique<QProcess>(QCoreApplication::instance());
    prepare(*process, *this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted())
        return false;

    // In short steps with the windows painted between them; what the user types meanwhile waits for the answer.
    // Waiting in an event loop of its own would let the program look idle while it is not.
    constexpr int StepMilliseconds = 20;
    QElapsedTimer waited;
    waited.start();
    while (process->state() != QProcess::NotRunning && !waited.hasExpired(patience.count())) {
        if (!process->waitForFinished(StepMilliseconds))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (process->state() == QProcess::NotRunning)
        return succeeded(*process);

    QProcess* const running = process.release();
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

std::optional<ExternalCommand> firstInstalled(std::initializer_list<ExternalCommand> candidates)
{
    for (const ExternalCommand& candidate : candidates) {
        if (!QStandardPaths::findExecutable(candidate.program).isEmpty())
            return candidate;
    }
    return std::nullopt;
}

} // namespace kevra
