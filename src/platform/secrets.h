#pragma once

#include <QString>

namespace kevra {

// A typed password counts without the blanks around it, and only as far as fifteen columns.

inline constexpr int PasswordWidth = 15;

/// Refuses a new password wider than the login reads, which would open with any tail after the fifteenth column.
void refuseUnreadPassword(const QString& typed);
/// A salted Argon2id hash of about a hundred ASCII characters.
QString hashPassword(const QString& typed);
/// False for a blank or damaged hash too.
bool verifyPassword(const QString& typed, const QString& hash);

/// Encrypts a secret that must be read back, such as the password of a mail account.
class SecretBox {
public:
    /// The first seal() makes the key file, which only its owner can read.
    explicit SecretBox(QString keyFile);

    /// As one line of ASCII. No secret, the empty text, stays empty in both directions.
    QString seal(const QString& secret) const;
    /// Throws Error when the text was altered or sealed under another key.
    QString open(const QString& sealed) const;

private:
    QString m_keyFile;
};

} // namespace kevra
