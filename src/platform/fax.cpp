/*
 * Checks a fax server with `faxstat` and queues documents on it with `sendfax`. Connecting stores
 * the server, setting a document needs that server, and sending needs that document, so each step
 * relies on what the one before left in the object. A step that fails without an exception shows
 * only in the status.
 */
#include "platform/fax.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/command.h"
#include "platform/desktop.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kevra {

namespace {

constexpr std::chrono::seconds ConnectLimit{10};
constexpr std::chrono::seconds SendLimit{60};

/// Reads "request id is 12 (group id 12) for host …".
int jobNumberIn(const QString& answer)
{
    static const QRegularExpression firstNumber("\\d+");
    // Without digits in the answer the captured text is empty and the result is 0.
    return firstNumber.match(answer).captured().toInt();
}

/// "name@number". The first "@" starts the number, so the name must have none.
QString destination(QString name, const QString& number)
{
    // "A@B" with number "123" becomes "A B@123"; a blank name leaves the number alone.
    name = name.replace(u'@', u' ').simplified();
    return (name.isEmpty() ? QString() : name + u'@') + number.trimmed();
}

} // namespace

void Fax::MSFaxon(const QString& server)
{
    // Forgetting the old server and document first means that a failed connection cannot leave the
    // previous ones in use.
    MSFaxoff();
    const QString host = isBlank(server) ? machineName() : server.simplified().section(u' ', 0, 0);
    if (ExternalCommand{"faxstat", {"-h", host}}.run(ConnectLimit))
        m_server = host;
    m_status = m_server.isEmpty() ? Status::ConnectFailed : Status::Connected;
}

void Fax::MSFaxSetdoc(const QString& path)
{
    // The old document and status go before the checks, so that neither the exception nor the
    // early return leaves an earlier document ready to send.
    m_document.clear();
    m_status = Status::DocumentFailed;
    if (isBlank(path))
        throw Error("未設定傳真文件檔!");
    const QFileInfo file(path);
    if (m_server.isEmpty() || !file.isFile() || !file.isReadable())
        return;
    m_document = file.absoluteFilePath();
    m_status = Status::DocumentSet;
}

void Fax::MSFaxsend(const QString& recipient, const QString& number, const QString& sender, const QString& senderNumber)
{
    // Stands until the command has answered, and so also covers the exception and the missing
    // document.
    m_status = Status::SendFailed;
    if (isBlank(number))
        throw Error("未設定傳真號碼!");
    if (m_document.isEmpty())
        return;

    ExternalCommand command{"sendfax", {"-n", "-h", m_server}};
    if (!isBlank(sender))
        command.arguments << "-f" << sender.simplified();
    if (!isBlank(senderNumber))
        command.arguments << "-S" << senderNumber.simplified();
    command.arguments << "-d" << destination(recipient, number) << m_document;
    if (const auto answer = command.run(SendLimit)) {
        // The document stays set after this, so it can be sent to another number without setting
        // it again.
        m_jobNumber = jobNumberIn(*answer);
        m_status = Status::Sent;
    }
}

void Fax::MSFaxoff()
{
    m_document.clear();
    m_server.clear();
    m_status = Status::Off;
}

} // namespace kevra
