#include "catalogue/rules/barcode/barcode_labels.h"

#include "base/text.h"
#include "catalogue/rules/item_classes.h"
#include "catalogue/rules/item_criteria.h"
#include "platform/device_text.h"

namespace kevra {

namespace {

constexpr const Column* Columns[] = {&goods::goodno, &goods::goodname, &goods::gbarcode, &goods::listprice,
                                     &barcodeLine::nw};
constexpr int MostLabels = 9999;
constexpr int LibraryPriceWidth = 10;

Query purchased(const QString& purchase)
{
    return from(ipitem::table)
        .select({ipitem::goodno, Expr(ipitem::tradeqty).as(barcodeLine::nw)})
        .select({lookup(goods::goodname, goods::goodno, ipitem::goodno).as(goods::goodname),
                 lookup(goods::gbarcode, goods::goodno, ipitem::goodno).as(goods::gbarcode),
                 lookup(goods::listprice, goods::goodno, ipitem::goodno).as(goods::listprice)})
        .where(ipitem::tradeno == purchase)
        .orderBy({ipitem::line_no});
}

Query inRange(const Row& criteria)
{
    return from(goods::table)
        .select({goods::goodno, goods::goodname, goods::gbarcode, goods::listprice,
                 Expr(criteria[barcodeCriteria::count]).as(barcodeLine::nw)})
        // Unlike the sheet labels, which compare whole codes, up to "A1" also takes "A10".
        .where(
            inCodeRangeUpToPrefix(goods::goodno, criteria[itemCriteria::firstCode], criteria[itemCriteria::lastCode]))
        .orderBy({goods::goodno});
}

/// A control character could start a printer command or a line of its own.
QString printable(const QString& text, int width)
{
    return cutToWidth(deviceText(text), width).trimmed();
}

int priceRoom(const BarcodeSettings& settings)
{
    using enum BarcodeService;
    const bool isLibrary = settings.service == Argox || settings.service == Godex || settings.service == Tsc;
    return isLibrary ? std::min(settings.priceWidth, LibraryPriceWidth) : settings.priceWidth;
}

BarcodeLabel labelOf(const Row& line, const BarcodeSettings& settings)
{
    const QString code = printable(line[goods::goodno], goods::goodno.width);
    const QString price = line[goods::listprice].toString(settings.priceDecimals);
    const Decimal count = line[barcodeLine::nw];
    if (price.size() > priceRoom(settings))
        throw Refusal(QString("品項 %1 的售價 %2 超過輸出長度(%3 位),請調整售價或參數設定!")
                          .arg(code, price, QString::number(priceRoom(settings))),
                      Refusal::Tone::Stop);
    if (count.isNegative() || count > MostLabels)
        throw Refusal(QString("品項 %1 的列印數量 %2 須在 0 至 %3 之間!")
                          .arg(code, count.toString(), QString::number(MostLabels)),
                      Refusal::Tone::Stop);
    return {code, printable(line[goods::goodname], settings.nameLength),
            printable(line[goods::gbarcode], settings.barcodeLength), price, count.toInt()};
}

} // namespace

const Table barcodeLine::table{"barcodeline", Columns};

Lines barcodeLines(Database& database, const BarcodeSettings& settings, const Row& criteria)
{
    const QString purchase = criteria[barcodeCriteria::purchase];
    const Query source = isBlank(purchase) ? inRange(criteria) : purchased(purchase);
    if (!database.exists(source))
        throw Refusal("無此資料", Refusal::Tone::Stop);

    Lines lines(barcodeLine::table);
    database.each(isBlank(purchase) ? source.where(inClasses(criteria)) : source, [&](Row&& row) {
        lines.append()
            .copy(row, {goods::goodno, barcodeLine::nw})
            .set(goods::goodname, cutToWidth(deviceText(row[goods::goodname]), settings.nameLength))
            .set(goods::gbarcode, cutToWidth(deviceText(row[goods::gbarcode]), settings.barcodeLength))
            .set(goods::listprice, row[goods::listprice].rounded(settings.priceDecimals));
    });
    return lines;
}

void dropBlankLines(Lines& lines)
{
    lines.removeIf([](const Row& line) { return isBlank(line[goods::goodno]); });
}

void settleBarcodes(Lines& lines, const BarcodeSettings& settings)
{
    if (settings.content != BarcodeContent::ItemCode)
        return;
    for (Row& line : lines)
        line.set(goods::gbarcode, cutToWidth(line[goods::goodno], settings.barcodeLength));
}

BarcodeLabels barcodeLabels(const Lines& lines, const BarcodeSettings& settings)
{
    BarcodeLabels labels;
    for (const Row& line : lines)
        labels.push_back(labelOf(line, settings));
    return labels;
}

} // namespace kevra
