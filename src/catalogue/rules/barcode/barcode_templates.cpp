/*
 * Prints labels by driving label software through automation: a template is opened, its named
 * objects are filled with barcode, name and price, and the software prints the count. With
 * LabelView each label is a print of its own, while for Brother all labels lie between one
 * `StartPrint` and one `EndPrint`. Calls whose answer matters go through `require`, which turns a
 * refusal into an `Error`.
 */
#include "catalogue/rules/barcode/barcode_templates.h"

namespace kevra {

namespace {

QString templatePath(const ProgramFolder& home, const QString& name)
{
    const QString path = QDir::toNativeSeparators(home.path("rpt/" + name));
    if (!QFile::exists(path))
        throw Error(QString("標籤樣板檔:%1 不存在!").arg(path));
    return path;
}

/// A method that answers nothing has succeeded.
void require(Automation& document, const QString& method, const QVariantList& arguments = {})
{
    // An answer counts as a refusal when it converts to false, so a number 0 fails just like a
    // false.
    const QVariant result = document.call(method, arguments);
    if (result.isValid() && !result.toBool())
        throw Error(QString("條碼機列印失敗,請檢查標籤軟體與條碼機(%1)").arg(method));
}

void brotherLabel(Automation& document, const BarcodeLabel& label)
{
    constexpr int PrintOptions = 16;
    // The barcode fills two objects of the template, so both have to exist in it under these
    // names.
    const std::pair<QString, QString> texts[] = {{"gbarcode", label.barcode},
                                                 {"gbarcodec", label.barcode},
                                                 {"goodname", label.name},
                                                 {"listprice", label.price}};
    for (const auto& [object, text] : texts)
        document.child("GetObject", {object}).set("Text", text);
    require(document, "PrintOut", {label.count, PrintOptions});
}

} // namespace

void printWithLabelView(const ProgramFolder& home, const BarcodeLabels& labels, const AutomationMaker& create)
{
    const auto document = create("Lblvw.Document");
    require(*document, "Open", {templatePath(home, "glabel.lbl"), true});
    // The same fields are overwritten for each label, so the values must be set before
    // `PrintLabel` is called.
    Automation& fields = document->child("LabelFields");
    for (const BarcodeLabel& label : labels) {
        fields.child("Item", {"gbarcode"}).set("Value", label.barcode);
        fields.child("Item", {"goodname"}).set("Value", label.name);
        fields.child("Item", {"listprice"}).set("Value", label.price);
        require(*document, "PrintLabel", {label.count});
    }
}

void printWithBrother(const ProgramFolder& home, const BarcodeLabels& labels, const AutomationMaker& create)
{
    const auto document = create("bpac.Document");
    require(*document, "Open", {templatePath(home, "lplabelg3.lbx")});
    // From here on the document is open and has to be closed on failure too. The answer of that
    // `Close` is not checked, so that the error that stopped the print is the one reported.
    try {
        require(*document, "StartPrint", {QString(), 1});
        for (const BarcodeLabel& label : labels)
            brotherLabel(*document, label);
        require(*document, "EndPrint");
    } catch (const Error&) {
        document->call("Close");
        throw;
    }
    document->call("Close");
}

} // namespace kevra
