#include "maintenance/screens/maintenance_panel.h"
#include "maintenance/screens/screens.h"

namespace kevra {

namespace {

/// The panel over all six databases.
class DataMaintenanceScreen : public MaintenancePanel {
public:
    explicit DataMaintenanceScreen(const Opening& opening) : MaintenancePanel(opening, databaseTables())
    {
        setTitle("系統資料索引管理系統");
    }

private:
    QString order() const override
    {
        const QString text = MaintenancePanel::order();
        // Only the start-up opens it without a cell, and it does so before the login.
        if (!request().cell && settings().loginOn() && !isStandardOrder(text))
            throw Refusal(QString("尚未登入系統,暫存目錄只能是 %1").arg(StandardOrder), Refusal::Tone::Stop);
        return text;
    }

    QString worded(const QString& chinese, const QString&) const override { return chinese; }
    void tableMaintained() override {}

    void announce(UpdateStage stage) override
    {
        switch (stage) {
        case UpdateStage::Checking:
            return status("資料庫離線檢查中,請稍後!");
        case UpdateStage::FirstCopy:
            return status("資料備份中(1)......,請稍後!");
        case UpdateStage::SecondCopy:
            return status("資料備份中(2)......,請稍後!");
        case UpdateStage::Reloading:
            return MaintenancePanel::announce(stage);
        }
    }

    void refuseUpdate() override
    {
        // All six are in use together, so the first is named.
        const std::string first(databases().front().name);
        warn(QString("資料庫:%1使用中,請離線後,確認無使用者正在使用").arg(first.c_str()));
        dismiss();
    }
};

} // namespace

void registerDataMaintenance(Registry& registry)
{
    registry.add<DataMaintenanceScreen>("autondx").modal();
}

} // namespace kevra
