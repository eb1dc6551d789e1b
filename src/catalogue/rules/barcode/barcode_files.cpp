#include "catalogue/rules/barcode/barcode_files.h"

#include "platform/command.h"
#include "platform/device_text.h"
#include "platform/whole_file.h"

#include <QStandardPaths>

namespace kevra {

namespace {

constexpr char SatoProgram[] = "HTCLE";
constexpr char LineEnd[] = "\r\n";

QString countText(const BarcodeLabel& label)
{
    return QString::number(label.count).rightJustified(CountDigits, u'0');
}

QString quoted(QString text)
{
    return '"' + text.replace('"', "\"\"") + '"';
}

/// A character that the code page lacks shrinks to one byte, so the bytes are padded rather than the text.
QByteArray column(const QString& text, int width)
{
    return deviceBytes(text, width);
}

QString write(const Context& context, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::toNativeSeparators(QDir(context.tempFolder()).absoluteFilePath(name));
    writeWholeFile(path, bytes);
    return path;
}

} // namespace

void printWithSato(const Context& context, const BarcodeLabels& labels)
{
    const BarcodeSettings settings(context.settings);
    QByteArray bytes;
    for (const BarcodeLabel& label : labels) {
        bytes += column(label.barcode, settings.barcodeLength) + column(label.name, settings.nameLength)
                 + deviceBytes(label.price.rightJustified(settings.priceWidth) + countText(label)) + LineEnd;
    }
    const QString path = write(context, "barcode.txt", bytes);

    const QString installed = QStandardPaths::findExecutable(SatoProgram, {context.home.root()});
    const ExternalCommand print{installed.isEmpty() ? SatoProgram : installed, {"GLABEL.INI", path}};
    if (!print.start(context.home.root()))
        throw Error(QString("無法啟動條碼機程式 %1,請安裝原廠軟體").arg(SatoProgram));
}

QString writeBarcodeCsv(const Context& context, const BarcodeLabels& labels)
{
    QByteArray bytes = QByteArray("gbarcode,goodname,listprice,pnw") + LineEnd;
    for (const BarcodeLabel& label : labels) {
        const QStringList cells{quoted(label.barcode), quoted(label.name), label.price, quoted(countText(label))};
        bytes += deviceBytes(cells.join(u',')) + LineEnd;
    }
    return write(context, "barcode.CSV", bytes);
}

} // namespace kevra
