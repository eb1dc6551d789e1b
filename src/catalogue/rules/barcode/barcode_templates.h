#pragma once

#include "catalogue/rules/barcode/barcode_labels.h"
#include "platform/automation.h"
#include "shell/program_folder.h"

namespace kevra {

using AutomationMaker = std::function<std::unique_ptr<Automation>(const QString& className)>;

// Label software that fills a template of the `rpt` folder. The first step that fails throws Error.
void printWithLabelView(const ProgramFolder& home, const BarcodeLabels& labels,
                        const AutomationMaker& create = createAutomation);
void printWithBrother(const ProgramFolder& home, const BarcodeLabels& labels,
                      const AutomationMaker& create = createAutomation);

} // namespace kevra
