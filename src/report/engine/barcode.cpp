/*
 * Encodes text as a barcode with the Zint library and returns it as a small greyscale image, for
 * the caller to scale to its place.
 */
#include "report/engine/barcode.h"

#include <zint.h>

namespace kevra {
namespace {

int zintSymbology(Symbology symbology, qsizetype length)
{
    switch (symbology) {
    case Symbology::Code39:
        return BARCODE_CODE39;
    case Symbology::Ean:
        return length == 8 ? BARCODE_EANX_CHK : BARCODE_EANX; // else eight digits are padded to thirteen
    case Symbology::Qr:
        return BARCODE_QRCODE;
    default:
        return BARCODE_CODE128;
    }
}

} // namespace

QImage barcodeModules(const QString& data, Symbology symbology)
{
    // Frees the symbol on every way out, the throw below included.
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = zintSymbology(symbology, data.size());
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options = BARCODE_QUIET_ZONES;
    symbol->show_hrt = 0;
    symbol->scale = 0.5; // one pixel a module
    const QByteArray bytes = data.toUtf8();
    const auto* source = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Zint's warnings have codes below ZINT_ERROR, so a symbol with a warning is still used.
    if (ZBarcode_Encode_and_Buffer(symbol.get(), source, int(bytes.size()), 0) >= ZINT_ERROR)
        throw Error(QString("「%1」無法印成條碼(%2)").arg(data, symbol->errtxt));

    const int height = symbology == Symbology::Qr ? symbol->bitmap_height : 1;
    // The QImage only borrows the symbol's bitmap; the conversion copies the pixels before the
    // symbol is deleted.
    return QImage(symbol->bitmap, symbol->bitmap_width, height, symbol->bitmap_width * 3, QImage::Format_RGB888)
        .convertToFormat(QImage::Format_Grayscale8);
}

} // namespace kevra
