#include "app/main_window.h"

#include "app/start_desk.h"
#include "shell/start_checks.h"

#include <QtWidgets>

namespace kevra {

MainWindow::MainWindow(Context& context, const Registry& registry) : m_workspace(new Workspace(context, registry))
{
    setWindowTitle(mainWindowTitle(context.settings));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setCentralWidget(m_workspace);
    connect(m_workspace, &Workspace::programEnded, this, &QWidget::hide);
    if (context.settings.showsStatusBar())
        statusBar()->show();
}

void MainWindow::installMenu()
{
    menuBar()->clear();
    for (const MenuPad& pad : menuPads())
        addBars(menuBar()->addMenu(pad.prompt), pad.bars);
}

void MainWindow::addBars(QMenu* menu, const std::vector<MenuBar>& bars)
{
    for (const MenuBar& bar : bars) {
        if (bar.separated && !menu->isEmpty())
            menu->addSeparator();
        QAction* action = nullptr;
        if (bar.kind == MenuBar::Kind::Submenu) {
            QMenu* submenu = menu->addMenu(bar.prompt);
            addBars(submenu, bar.submenu);
            action = submenu->menuAction();
        } else {
            action = menu->addAction(bar.prompt);
            // Once the menu has closed, since a modal screen does not return for a long time.
            connect(
                action, &QAction::triggered, this, [this, &bar] { choose(bar); }, Qt::QueuedConnection);
        }
        connect(menu, &QMenu::aboutToShow, action, [this, action, &bar] { action->setEnabled(isAvailable(bar)); });
    }
}

bool MainWindow::isAvailable(const MenuBar& bar) const
{
    // A reserved bar opens nothing, so it stays greyed rather than do nothing when chosen.
    if (bar.kind == MenuBar::Kind::Reserved)
        return false;
    if (bar.moduleSwitch && m_workspace->context().settings.is(*bar.moduleSwitch, u"0"))
        return false;
    if (!bar.cell)
        return true;
    if (!m_workspace->context().rights(*bar.cell).allows(Right::Access))
        return false;
    if (bar.kind == MenuBar::Kind::Submenu)
        return !m_workspace->isOpen(ModuleSettingsScreen);
    return m_workspace->registry().find(bar.screen) && !m_workspace->isOpen(bar.screen);
}

void MainWindow::choose(const MenuBar& bar)
{
    switch (bar.kind) {
    case MenuBar::Kind::Screen:
        m_workspace->open(bar.screen,
                          {.arguments = bar.page ? QList<Value>{bar.page} : QList<Value>(), .cell = bar.cell});
        // A modal screen has closed by now, and it may have renamed the company.
        setWindowTitle(mainWindowTitle(m_workspace->context().settings));
        for (Screen* screen : m_workspace->screens()) {
            if (auto* desk = dynamic_cast<StartDesk*>(screen))
                desk->showCompanyTitle();
        }
        break;
    case MenuBar::Kind::Reindex:
        m_workspace->setBackdrop(nullptr);
        menuBar()->hide();
        // Its standard state, whatever the clerk left it in; the flags keep the close box off.
        showMaximized();
        m_workspace->ask(bar.screen, {.cell = bar.cell});
        m_workspace->endProgram();
        break;
    case MenuBar::Kind::Exit:
        m_workspace->endProgram();
        break;
    case MenuBar::Kind::Submenu:
    case MenuBar::Kind::Reserved:
        break;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The desktop's own log-out must not be held up.
    event->setAccepted(qApp->isSavingSession());
}

} // namespace kevra
