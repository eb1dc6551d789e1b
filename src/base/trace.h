#pragma once

#include <QByteArray>
#include <QString>

namespace kevra {

/// A dated log in a folder of the program's (`log/2026-12-29.log`): the faults a user was shown with their reason,
/// and what devices and gateways sent and received. A secret never reaches it: pass it through masked() first.
/// Writing never fails loudly; a log that cannot be written is no reason to stop a sale.
class Trace {
public:
    /// An empty folder writes nothing.
    explicit Trace(QString folder = {}) : m_folder(std::move(folder)) {}

    /// A failure other than a refusal: where it happened, what the user did, and why it failed.
    void fault(const QString& where, const QString& action, const QString& reason) const;
    /// Bytes to or from a device, with the printable ones as text and the rest in hex.
    void sent(const QString& device, const QByteArray& bytes) const { traffic(device, "→", bytes); }
    void received(const QString& device, const QByteArray& bytes) const { traffic(device, "←", bytes); }
    void note(const QString& where, const QString& text) const;

    QString folder() const { return m_folder; }
    /// Today's file.
    QString file() const;

private:
    void traffic(const QString& device, const char* direction, const QByteArray& bytes) const;
    void write(const QString& line) const;

    QString m_folder;
};

/// All but the last `shown` characters as "*": "************1234" for a card, "********" for a password.
QString masked(const QString& secret, int shown = 0);

} // namespace kevra
