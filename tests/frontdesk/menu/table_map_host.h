#pragma once

#include "driver/station.h"
#include "frontdesk/menu/table_button_view.h"

namespace kevra {

/// What the table-map host is built with: the map's options, and the windows that are not ours, as callbacks.
struct TableHostSetup {
    TableMapOptions options;
    QString area = "A";
    std::function<StaffAnswer()> staff = [] { return StaffAnswer{"S01", "A"}; };
    std::function<void(const OrderOpening&)> order = [](const OrderOpening&) {};
    std::function<std::optional<Rows>()> parts = [] { return std::nullopt; };
};

/// A restaurant's table map: the area's tables where their rows place them, the command keys above them and a
/// refresh timer. It carries none of the commands out itself beyond what the buttons do.
class TableMapScreen : public Screen, public TableMapHost {
public:
    static constexpr char Name[] = "tstablehost";

    TableMapScreen(const Opening& opening, std::shared_ptr<const TableHostSetup> setup);

    TableMapState& state() { return m_state; }
    TableButtonView* view(int key) const;
    bool isRefreshing() const { return m_timer.isActive(); }

    bool message(const QString& text) override;
    StaffAnswer confirmStaff(bool) override { return m_setup->staff(); }
    void openOrder(const OrderOpening& opening) override { m_setup->order(opening); }
    std::optional<Rows> splitWindow(const QString&, const QString&, int) override { return m_setup->parts(); }
    bool startProgram(const QString&) override { return false; }
    void stopRefresh() override { m_timer.stop(); }
    void startRefresh() override { m_timer.start(); }
    TableButton* button(int key) override;
    TableButton& addButton(int key) override;
    void removeButton(int key) override;

private:
    void touched(int key);
    void redrawAll();

    std::shared_ptr<const TableHostSetup> m_setup;
    TableMapState m_state;
    RestaurantTableMap m_map;
    TableColours m_colours;
    std::map<int, TableButton> m_buttons;
    std::map<int, TableButtonView*> m_views;
    QWidget* m_tables;
    QTimer m_timer;
};

} // namespace kevra
