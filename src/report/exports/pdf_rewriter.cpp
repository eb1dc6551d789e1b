/*
 * Reads a PDF draft from memory, passes the ToUnicode streams that hang on its dictionaries
 * through the caller's correction, and writes the file out again. Encryption is set on the writer,
 * after the objects have been changed. Errors of qpdf reach the caller as exceptions.
 */
#include "report/exports/pdf_rewriter.h"

#include <QUuid>

// Has to stand before the qpdf headers: it makes them use std::shared_ptr, which bytesOf() takes.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace kevra {

namespace {

QByteArray bytesOf(const std::shared_ptr<Buffer>& buffer)
{
    return {reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize())};
}

void encrypt(QPDFWriter& writer, const QString& user, const QString& owner)
{
    // A blank owner password would open the file to anybody.
    const bool mayChange = owner.isEmpty();
    // With an owner password, changes are barred while reading aloud, copying and printing stay
    // allowed.
    writer.setR6EncryptionParameters(user.toUtf8(), (mayChange ? QUuid::createUuid().toString() : owner).toUtf8(), true,
                                     true, mayChange, mayChange, mayChange, mayChange, qpdf_r3p_full, true);
}

} // namespace

QByteArray rewrittenPdf(const QByteArray& draft, const std::function<QString(const QString&)>& correctMap,
                        const QString& userPassword, const QString& ownerPassword)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("report", draft.constData(), draft.size());
    for (QPDFObjectHandle& object : pdf.getAllObjects()) {
        if (!object.isDictionary() || !object.getKey("/ToUnicode").isStream())
            continue;
        QPDFObjectHandle map = object.getKey("/ToUnicode");
        // The new data is plain, so the old filter has to go along with the old data; otherwise
        // readers would try to decompress it.
        map.replaceStreamData(correctMap(bytesOf(map.getStreamData())).toStdString(), QPDFObjectHandle::newNull(),
                              QPDFObjectHandle::newNull());
    }
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setStreamDataMode(qpdf_s_preserve);
    if (!userPassword.isEmpty() || !ownerPassword.isEmpty())
        encrypt(writer, userPassword, ownerPassword);
    writer.write();
    return bytesOf(writer.getBufferSharedPointer());
}

} // namespace kevra
