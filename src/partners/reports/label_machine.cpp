/*
 * Lets a script decide what the label machine prints. runLabelMachineProgram() hands it the
 * labels, the sender and the mode, and collects a Report for each call that the script makes to
 * printLabels(). The reports are returned to the caller and not printed here.
 */
#include "partners/reports/mailing_labels.h"
#include "report/exports/report_script.h"
#include "shell/context.h"

#include <QFile>

namespace kevra {

namespace {

constexpr std::chrono::milliseconds TimeForEachLabel{5};

QString programPath(const ProgramFolder& home)
{
    const QString own = home.program(LabelMachineProgram);
    return QFile::exists(own) ? own : QString(":/share/prg/%1.js").arg(LabelMachineProgram);
}

// The row passed in is a pattern: its columns decide which properties are read from each script
// object, so a property under another name is dropped. It is overwritten for each label and copied
// into the result.
Rows labelsOf(const QJSValue& array, Row label)
{
    if (!array.isArray())
        throw Error("printLabels 的第二個參數須是標籤的陣列");
    const std::vector<Column> fields = label.columns();
    Rows labels;
    for (quint32 index = 0, size = array.property("length").toUInt(); index < size; ++index) {
        for (const Column& field : fields)
            label.setValue(field, fromScript(array.property(index).property(field.label())));
        labels.push_back(label);
    }
    return labels;
}

} // namespace

std::vector<Report> runLabelMachineProgram(Context& context, const Report& labels, bool isPreview)
{
    ReportScript script;
    // The limit grows with the work: 1,000 labels add 5 seconds to the default.
    script.setTimeLimit(Script::DefaultTimeLimit + TimeForEachLabel * labels.rows.size());
    QJSValue rows = script.engine().newArray();
    for (quint32 index = 0; const Row& label : labels.rows)
        rows.setProperty(index++, script.object(label));
    script.set("labels", rows);
    script.set("sender", script.object(mailingSender(context.settings.company())));
    script.set("mode", isPreview ? 2 : 1);

    // Put out once the program has ended, since a preview may stay open for longer than a program may run.
    std::vector<Report> jobs;
    script.set("printLabels", script.function([&](const QJSValueList& arguments) {
        // The first label serves as the pattern for labelsOf(), which is why the labels must not
        // be empty.
        jobs.push_back({arguments[0].toString(), labelsOf(arguments[1], labels.rows.at(0)), labels.values});
    }));
    script.run(programPath(context.home));
    return jobs;
}

} // namespace kevra
