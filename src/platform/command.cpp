#include "platform/command.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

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

    QEventLoop waiting;
    QObject::connect(process.get(), &QProcess::finished, &waiting, &QEventLoop::quit);
    QTimer::singleShot(patience, &waiting, &QEventLoop::quit);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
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
