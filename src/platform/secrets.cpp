#include "platform/secrets.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <sodium.h>

namespace kevra {

namespace {

constexpr qsizetype KeySize = crypto_secretbox_KEYBYTES;
constexpr qsizetype NonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype Overhead = NonceSize + crypto_secretbox_MACBYTES;

void startSodium()
{
    if (sodium_init() < 0)
        throw Error("加密程式庫無法啟動");
}

uchar* raw(QByteArray& bytes)
{
    return reinterpret_cast<uchar*>(bytes.data());
}

const uchar* raw(const QByteArray& bytes)
{
    return reinterpret_cast<const uchar*>(bytes.data());
}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), count);
    return bytes;
}

QByteArray prepared(const QString& typed)
{
    return padToWidth(typed.trimmed(), PasswordWidth).toUtf8();
}

void makeKeyIfMissing(const QString& path)
{
    createFolders(QFileInfo(path).absolutePath());
    // Two programs that start together must end up with the same key.
    QLockFile lock(path + ".lock");
    const bool locked = lock.lock();
    if (QFileInfo::exists(path))
        return;
    if (!locked)
        throw Error("無法建立金鑰檔:" + path);
    writeWholeFile(path, randomBytes(KeySize), FileAccess::OwnerOnly);
}

QByteArray readKey(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("無法讀取金鑰檔:" + path);
    const QByteArray key = file.read(KeySize + 1);
    if (key.size() != KeySize)
        throw Error("金鑰檔已損毀:" + path);
    return key;
}

} // namespace

void refuseUnreadPassword(const QString& typed)
{
    if (textWidth(typed.trimmed()) > PasswordWidth)
        throw Refusal(QString("密碼最多%1個字元(中文字算兩個),請重新輸入").arg(PasswordWidth), Refusal::Tone::Stop);
}

QString hashPassword(const QString& typed)
{
    startSodium();
    const QByteArray password = prepared(typed);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13))
        throw Error("記憶體不足,無法處理密碼");
    return QString::fromLatin1(hash, qstrlen(hash));
}

bool verifyPassword(const QString& typed, const QString& hash)
{
    startSodium();
    const QByteArray password = prepared(typed);
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), password.data(), password.size()) == 0;
}

SecretBox::SecretBox(QString keyFile) : m_keyFile(std::move(keyFile))
{
    startSodium();
}

QString SecretBox::seal(const QString& secret) const
{
    if (secret.isEmpty())
        return {};
    makeKeyIfMissing(m_keyFile);
    const QByteArray plain = secret.toUtf8();
    QByteArray box = randomBytes(NonceSize);
    box.resize(Overhead + plain.size());
    crypto_secretbox_easy(raw(box) + NonceSize, raw(plain), plain.size(), raw(box), raw(readKey(m_keyFile)));
    return QString::fromLatin1(box.toBase64());
}

QString SecretBox::open(const QString& sealed) const
{
    if (sealed.isEmpty())
        return {};
    const QByteArray key = readKey(m_keyFile);
    const QByteArray box = QByteArray::fromBase64(sealed.toLatin1());
    QByteArray plain(std::max<qsizetype>(box.size() - Overhead, 0), Qt::Uninitialized);
    if (plain.isEmpty()
        || crypto_secretbox_open_easy(raw(plain), raw(box) + NonceSize, box.size() - NonceSize, raw(box), raw(key)))
        throw Error("無法解開已儲存的密碼,請重新設定");
    return QString::fromUtf8(plain);
}

} // namespace kevra
