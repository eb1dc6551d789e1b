#include "platform/caller_id_box.h"

#include "base/text.h"

#include <QDir>
#include <QFile>
#include <QLibrary>

namespace kevra {

namespace {

class LibraryBox : public CallerIdBox {
public:
    ~LibraryBox() override
    {
        if (m_started)
            if (const auto freeDevice = m_library.resolve("AD101_FreeDevice"))
                freeDevice();
    }

    bool load() { return m_library.load(); }

    bool start(quintptr window) override
    {
        const auto initDevice = reinterpret_cast<int (*)(quintptr)>(m_library.resolve("AD101_InitDevice"));
        const auto getDevice = m_library.resolve("AD101_GetDevice");
        m_getCallerId = reinterpret_cast<GetCallerId>(m_library.resolve("AD101_GetCallerID"));
        m_clearCallerId = reinterpret_cast<void (*)(int)>(m_library.resolve("AD101_ClearCallerID"));
        if (!initDevice || !getDevice || !m_getCallerId || !m_clearCallerId || initDevice(window) != 1)
            return false;
        getDevice();
        return m_started = true;
    }

    std::optional<QString> callerNumber(int line) override
    {
        // Buffers of the sizes the maker asks for, blank-filled.
        QByteArray number(250, ' '), name(128, ' '), time(128, ' ');
        if (m_getCallerId(line, number.data(), name.data(), time.data()) <= 0)
            return {};
        return fromCp950(number.left(number.indexOf('\0'))).trimmed();
    }

    void clear(int line) override { m_clearCallerId(line); }

private:
    using GetCallerId = int (*)(int, char*, char*, char*);

    QLibrary m_library{"AD101Device"};
    GetCallerId m_getCallerId = nullptr;
    void (*m_clearCallerId)(int) = nullptr;
    bool m_started = false;
};

class StandInBox : public CallerIdBox {
public:
    explicit StandInBox(QString folder) : m_folder(std::move(folder)) {}

    bool start(quintptr) override { return QDir(m_folder).exists(); }

    std::optional<QString> callerNumber(int line) override
    {
        QFile file(path(line));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString number = QString::fromUtf8(file.readAll()).trimmed();
        return number.isEmpty() ? std::nullopt : std::optional(number);
    }

    void clear(int line) override { QFile(path(line)).resize(0); }

private:
    QString path(int line) const { return QDir(m_folder).filePath(QString("line%1").arg(line + 1)); }

    QString m_folder;
};

} // namespace

std::unique_ptr<CallerIdBox> openCallerIdBox(const QString& standInFolder)
{
    if (auto box = std::make_unique<LibraryBox>(); box->load())
        return box;
    return std::make_unique<StandInBox>(standInFolder);
}

} // namespace kevra
