#pragma once

#include "framework/forms/screen.h"
#include "maintenance/rules/data_upkeep.h"

namespace kevra {

class ProgressBar;

/// The panel `gendbc`: reindex, typed commands and the structure update over a list of tables.
class MaintenancePanel : public Screen {
public:
    MaintenancePanel(const Opening& opening, TableList tables);

protected:
    /// The text of the folder box. May throw Refusal.
    virtual QString order() const;
    /// The language of the messages.
    virtual QString worded(const QString& chinese, const QString& english) const { return localized(chinese, english); }
    virtual void tableMaintained();
    virtual void announce(UpdateStage stage);
    /// Another workstation is in the system.
    virtual void refuseUpdate() { refuseInUse(); }

private:
    void maintain();
    void runCommand(const QString& command);
    void updateData();
    void refuseInUse() const;
    void closeRequested() override {}

    TableList m_tables;
    ProgressBar* m_bar;
};

} // namespace kevra
