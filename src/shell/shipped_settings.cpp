/*
 * Writes the starting settings of a new installation and adds the two cash-book rows whose item
 * numbers come from the shipped positions.
 */
#include "shell/shipped_settings.h"

#include "schema/tables.h"
#include "shell/settings.h"
#include "shell/version.h"
#include "store/database.h"

namespace kevra {

void applyShippedSettings(Settings& settings)
{
    // A position without a shipped value is left as it is. The fixed values below come after the
    // loop, so they win where both set the same one.
    for (const Position* position : allPositions())
        if (position->shipped)
            settings.set(*position, position->shipped);
    settings.setValue(setting::title, "Kevra");
    settings.setValue(setting::tempFolder, "tmp\\");
    settings.setValue(setting::backupDrive, "C");
    settings.setValue(setting::backupFolder, "KV_BACK");
    settings.setValue(setting::searchPath, "data;jpg;prg;rpt");
    settings.setValue(setting::formRgb, QString::number(0xf5f1ee)); // a cool, light grey
    // checkInstallation() drops the first two characters and compares the rest with ProgramCode,
    // so the prefix must stay two long.
    settings.setValue(setting::program, QString("00") + ProgramCode);
    settings.setValue(setting::updatedVersion, ProgramVersion);
    settings.setValue(setting::edition, "DBF");
    settings.setValue(setting::oneCompany, "0");
}

void insertShippedRows(Database& database)
{
    database.insert({
        Row(costi::table,
            {{costi::itemno, pos::receivableCashItem.shipped}, {costi::itemname, "租賃收入"}, {costi::pkno, 1}}),
        Row(costi::table,
            {{costi::itemno, pos::payableCashItem.shipped}, {costi::itemname, "進貨支出"}, {costi::pkno, 2}}),
    });
}

} // namespace kevra
