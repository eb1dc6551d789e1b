#pragma once

#include "framework/forms/workspace.h"
#include "shell/menu_table.h"

#include <QMainWindow>

namespace kevra {

/// The menu above the workspace. Only the menu and the desk end it; its close box does not.
class MainWindow : public QMainWindow {
public:
    MainWindow(Context& context, const Registry& registry);

    Workspace& workspace() const { return *m_workspace; }
    void installMenu();

private:
    void addBars(QMenu* menu, const std::vector<MenuBar>& bars);
    bool isAvailable(const MenuBar& bar) const;
    void choose(const MenuBar& bar);
    void closeEvent(QCloseEvent* event) override;

    Workspace* m_workspace;
};

} // namespace kevra
