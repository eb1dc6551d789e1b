/*
 * Plays the screen's part for a table map without opening a window. Questions, staff checks and
 * split requests are answered from fields a test sets beforehand, and most calls are recorded for
 * it to inspect afterwards. Buttons live in a map by key, and refreshing mirrors whether the map
 * has stopped the refresh.
 */
#pragma once

#include "frontdesk/menu/menu_tables.h"
#include "frontdesk/menu/table_map.h"
#include "support/engines.h"
#include "support/refused_changes.h"

#include <deque>

namespace kevra {

/// A table map as a restaurant's screen would hold it, keeping what the buttons ask of it.
class TableHost : public TableMapHost {
public:
    bool message(const QString& text) override
    {
        messages << text;
        // Only a text starting with Y is a question. Other messages return true and leave the
        // queued answers for later.
        if (!text.startsWith('Y'))
            return true;
        const bool yes = answers.empty() || answers.front();
        if (!answers.empty())
            answers.pop_front();
        return yes;
    }
    StaffAnswer confirmStaff(bool class2) override
    {
        staffWindows << (class2 ? "class2" : "class3");
        return staff;
    }
    void openOrder(const OrderOpening& opening) override
    {
        // Recorded before the callback runs, so whileOrdering can already look at this opening.
        orders.push_back(opening);
        if (whileOrdering)
            whileOrdering();
    }
    std::optional<Rows> splitWindow(const QString& table, const QString& area, int key) override
    {
        splitAsked << QString("%1 %2 %3").arg(table, area).arg(key);
        return parts;
    }
    bool startProgram(const QString& path) override
    {
        started << path;
        return true;
    }
    void stopRefresh() override { refreshing = false; }
    void startRefresh() override { refreshing = true; }
    TableButton* button(int key) override
    {
        const auto found = buttons.find(key);
        return found == buttons.end() ? nullptr : &found->second;
    }
    // An existing key is reset to a fresh button. References stay valid while other keys come and
    // go, since std::map does not move its elements.
    TableButton& addButton(int key) override { return buttons[key] = TableButton{.key = key}; }
    void removeButton(int key) override { buttons.erase(key); }

    /// The texts shown since the last call.
    QStringList shown() { return std::exchange(messages, {}); }

    QStringList messages;
    std::deque<bool> answers; ///< to questions, in turn; Yes once they run out
    StaffAnswer staff{"S01", "A"};
    QStringList staffWindows;
    std::vector<OrderOpening> orders;
    std::function<void()> whileOrdering;
    std::optional<Rows> parts;
    QStringList splitAsked;
    QStringList started;
    bool refreshing = true;
    std::map<int, TableButton> buttons;
};

} // namespace kevra
