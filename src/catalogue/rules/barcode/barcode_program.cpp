/*
 * Runs a script from the installation's program folder that takes over the label print. The script
 * is given its inputs as variables, then the functions of the printer's library if the chosen
 * service has one, then steps that lead back into this program; the file runs last, because it
 * relies on all of them. Rows cross over as script arrays and come back as lines by way of the
 * columns of `barcodeLine`.
 */
#include "catalogue/rules/barcode/barcode_program.h"

#include "catalogue/rules/barcode/barcode_libraries.h"
#include "catalogue/rules/item_criteria.h"
#include "platform/script.h"
#include "platform/vendor_library.h"

namespace kevra {

namespace {

/// A printer's driver may keep the program waiting.
constexpr std::chrono::minutes TimeLimit{2};

// Content and service are handed over counted from 1, while their enums start at 0: `ItemCode`
// arrives as 1, and `Tsc`, whose value is 6, as 7.
Row variables(const Settings& settings, const Row& criteria)
{
    const BarcodeSettings barcode(settings);
    const Decimals decimals = settings.decimals();
    return {{textField("cBgoodno"), criteria[itemCriteria::firstCode]},
            {textField("cEgoodno"), criteria[itemCriteria::lastCode]},
            {textField("cKindno"), criteria[goods::kindno]},
            {textField("cMkindno"), criteria[goods::mkindno]},
            {textField("cSkindno"), criteria[goods::skindno]},
            {intField("nPcount"), criteria[barcodeCriteria::count]},
            {textField("cItradeno"), criteria[barcodeCriteria::purchase]},
            {intField("nBartype"), int(barcode.content) + 1},
            {intField("nSertype"), int(barcode.service) + 1},
            {intField("nBarcodelen"), barcode.barcodeLength},
            {intField("nGnamelen"), barcode.nameLength},
            {intField("nListplen"), barcode.priceWidth},
            {textField("cBarcode_Printer_name"), barcode.printerName},
            {textField("cQtydec"), decimals.quantity},
            {textField("cPridec"), decimals.price},
            {textField("cAmodec"), decimals.amount}};
}

// Reads only the table's columns, so a property that the script adds to a row is dropped. A
// missing argument is undefined, its length reads as 0, and no lines result.
Lines linesOf(const QJSValue& rows)
{
    Lines lines(barcodeLine::table);
    for (quint32 index = 0; index < rows.property("length").toUInt(); ++index) {
        Row& line = lines.append();
        for (const Column* field : barcodeLine::table.columns)
            line.setValue(*field, fromScript(rows.property(index).property(field->label())));
    }
    return lines;
}

/// A program whose functions fail with their own message, not as a fault in one of its lines.
class LabelScript : public Script {
public:
    void define(const QString& name, std::function<QJSValue(const QJSValueList&)> body)
    {
        set(name, function([this, body](const QJSValueList& arguments) {
                try {
                    return body(arguments);
                } catch (const Error& error) {
                    // Kept because the error comes out of the engine as a `ScriptError`, which
                    // `runFile` can then recognise only by its text.
                    m_failure = error.message();
                    throw;
                }
            }));
    }

    void runFile(const QString& path)
    {
        try {
            run(path);
        } catch (const ScriptError& error) {
            // Only the end is compared, which leaves room for what the engine puts in front of the
            // message. If the script caught the failure and later broke on something else, the
            // ending differs and the script fault is passed on.
            if (m_failure && error.message().endsWith(*m_failure))
                throw Error(*m_failure);
            throw;
        }
    }

private:
    std::optional<QString> m_failure;
};

void declareLibrary(LabelScript& script, const ProgramFolder& home, const PrinterLibrary& printer)
{
    const auto library = std::make_shared<VendorLibrary>(home.path(printer.file));
    for (const QString& function : printer.functions) {
        // Each closure shares ownership of the library object, so it lives on after this function
        // returns, for as long as the script holds the functions.
        script.define(function, [library, function](const QJSValueList& given) {
            std::vector<VendorLibrary::Argument> arguments;
            for (const QJSValue& value : given) {
                // A script number is cut to a whole one, so 2.7 is passed as 2. Whatever is not a
                // number goes as text, `true` as "true".
                if (value.isNumber())
                    arguments.emplace_back(value.toInt());
                else
                    arguments.emplace_back(value.toString());
            }
            return library->call(function, arguments);
        });
    }
}

// The steps hold references to these arguments, so they must not be called once the caller's
// objects are gone. `runBarcodeProgram` keeps to this by running the script before it returns.
void declareSteps(LabelScript& script, Context& context, const Row& criteria, const BarcodeSteps& steps)
{
    script.define("selectRows", [&](const QJSValueList&) {
        return toScript(script.engine(), barcodeLines(context.db(), BarcodeSettings(context.settings), criteria).rows);
    });
    script.define("editRows", [&](const QJSValueList& given) {
        Lines lines = linesOf(given.value(0));
        // Null tells the script that the user cancelled; an empty array could also be an edited
        // list without rows.
        return steps.editCounts(lines) ? toScript(script.engine(), lines.rows) : QJSValue(QJSValue::NullValue);
    });
    script.define("printRows", [&](const QJSValueList& given) {
        steps.print(linesOf(given.value(0)));
        return QJSValue();
    });
    script.define("inform", [&](const QJSValueList& given) {
        steps.inform(given.value(0).toString());
        return QJSValue();
    });
}

} // namespace

void installBarcodeProgram(const ProgramFolder& home)
{
    const QString path = home.program(BarcodeProgram);
    // A single file of whatever name in the folder prevents the copy. Files copied out of Qt
    // resources are read-only, so the owner is given the right to write.
    if (QFileInfo(path).dir().isEmpty() && QFile::copy(QString(":/share/prg/%1.js").arg(BarcodeProgram), path))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
}

void runBarcodeProgram(Context& context, const Row& criteria, const BarcodeSteps& steps)
{
    const QString path = context.home.program(BarcodeProgram);
    if (!QFile::exists(path))
        throw Refusal("程序檔:" + path + " 未建立!", Refusal::Tone::Stop);

    LabelScript script;
    script.setTimeLimit(TimeLimit);
    const Row inputs = variables(context.settings, criteria);
    for (const Column& input : inputs.columns())
        script.set(input.label(), toScript(script.engine(), inputs.value(input)));
    if (const auto printer = printerLibraryOf(BarcodeSettings(context.settings).service))
        declareLibrary(script, context.home, *printer);
    declareSteps(script, context, criteria, steps);
    script.runFile(path);
}

} // namespace kevra
