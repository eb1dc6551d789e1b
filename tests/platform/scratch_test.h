#pragma once

#include "support/engines.h"

namespace kevra {

/// A temporary folder, and an environment that is put back afterwards.
class ScratchTest : public testing::Test {
protected:
    ~ScratchTest() override
    {
        for (const auto& [name, value] : m_environment)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    QString write(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QStringList lines(const QString& name) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    /// A null value unsets it.
    void setVariable(const QByteArray& name, const QByteArray& value)
    {
        m_environment.try_emplace(name, qgetenv(name));
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    void hideInstalledPrograms() { setVariable("PATH", m_folder.path().toUtf8()); }

    /// A stand-in that writes its arguments, one a line, to "<name>.log" and then does the rest.
    QString install(const QString& name, const QByteArray& rest = {}) const
    {
        const QString program = write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" >>\"$0.log\"\n" + rest);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }

private:
    QTemporaryDir m_folder;
    std::map<QByteArray, QByteArray> m_environment;
};

/// Matches a function that throws an E whose message holds the text.
template <class E = Error>
auto failsWith(const std::string& text)
{
    return testing::ThrowsMessage<E>(testing::HasSubstr(text));
}

} // namespace kevra
