#pragma once

#include "shell/context.h"
#include "store/table_copy.h"

namespace kevra {

enum class ImportFile { Text = 1, Csv = 2, Workbook = 3 };
enum class OnFile { Skip = 1, Replace = 2 };

/// The field of `pdsn` of that name, letter case ignored; null when there is none.
const Column* serialField(const QString& name);
/// As the structure of the table gives them: "C", "N", "D", "M" or "I".
QString fieldType(const Column& field);
/// A date 8, a memo or an integer 4.
int fieldLength(const Column& field);

struct SerialImport {
    QString path;
    ImportFile kind = ImportFile::Text;
    OnFile onFile = OnFile::Replace;
    /// The field map, a name or a blank for each slot; the first is `sno`.
    QStringList slots;
};

/// Adds or overwrites the serials of the file's rows in one transaction, reading and checking the file as it goes.
/// A row without a serial is passed over. A file of another kind than chosen, a field mapped twice, a file that cannot
/// be read as that kind, or a value that its field cannot hold whole is refused, and nothing is changed. `progress`
/// is told how far the file is read, in thousandths; what it throws gives the import up, and nothing is changed.
void importSerials(Context& context, const SerialImport& import, const Progress& progress = {});

} // namespace kevra
