/*
 * Puts a restaurant's table map on a real screen and passes its requests on to the setup's
 * callbacks. A command key only stores the command in m_state; the next touch on a table hands
 * that button to m_map, which may call back for messages, windows, buttons or the timer.
 * Afterwards, and every 30 seconds while the timer runs, the buttons are drawn again.
 */
#include "table_map_host.h"

#include "framework/touch/touch_key.h"
#include "frontdesk/menu/menu_tables.h"

namespace kevra {

// m_map is built from m_setup's options and keeps working with m_state, so both must stay declared
// ahead of it in the class.
TableMapScreen::TableMapScreen(const Opening& opening, std::shared_ptr<const TableHostSetup> setup)
    : Screen(opening, Keyboard::Touch), m_setup(std::move(setup)),
      m_map({&db()}, m_setup->options, *this, m_state, context().clock)
{
    setTitle("桌位圖");
    m_state.area = m_setup->area;
    m_state.login = context().user.id;
    m_map.runId = [this] { return context().runId(); };

    auto* commands = new QWidget;
    auto* row = new QHBoxLayout(commands);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, TableCommand> keys[] = {{"點餐", TableCommand::Order},
                                                         {"清桌", TableCommand::Clear},
                                                         {"保留", TableCommand::Reserve},
                                                         {"換桌", TableCommand::ChangeTable},
                                                         {"拆桌", TableCommand::Split},
                                                         {"併桌", TableCommand::Merge},
                                                         {"併桌結帳", TableCommand::MergeForCheckout}};
    for (const auto& [caption, command] : keys)
        row->addWidget(new TouchKey(caption, [this, command] { m_state.command = command; }));
    row->addStretch();

    m_tables = new QWidget;
    m_tables->setObjectName("tablectn");
    m_tables->setMinimumSize(560, 300);
    m_tables->setAutoFillBackground(true);
    setBody(Stack{Item(commands), Item(m_tables)});

    for (const Row& table :
         db().rows(from(tstable::table).where(tstable::areano == m_state.area).orderBy({tstable::line_no}))) {
        TableButton& button = addButton(table[tstable::pkno]);
        button.number = table[tstable::tableno];
        button.name = table[tstable::tableno] + table[tstable::tablename];
        button.fontText = table[tstable::tbfont];
        button.shape = table[tstable::tbtype];
        // A split table is placed by its act columns, any other by its tb columns.
        const bool split = table[tstable::kvmark] == 1;
        const auto at = [&](const Column& field) { return table.value(field).number().toDouble(); };
        button.place =
            split ? QRectF(at(tstable::actleft), at(tstable::acttop), at(tstable::actwidth), at(tstable::actheight))
                  : QRectF(at(tstable::tbleft), at(tstable::tbtop), at(tstable::tbwidth), at(tstable::tbheight));
        button.bind = table[tstable::tablebind];
    }
    m_timer.setInterval(30000);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { perform([this] { redrawAll(); }); });
    // Draws once straight away, as the timer's first tick comes only after 30 seconds.
    redrawAll();
    m_timer.start();
}

TableButtonView* TableMapScreen::view(int key) const
{
    const auto found = m_views.find(key);
    return found == m_views.end() ? nullptr : found->second;
}

bool TableMapScreen::message(const QString& text)
{
    // Anything but Yes, including a closed box, counts as a refusal.
    return msgbox(text) == Answer::Yes;
}

TableButton* TableMapScreen::button(int key)
{
    const auto found = m_buttons.find(key);
    return found == m_buttons.end() ? nullptr : &found->second;
}

TableButton& TableMapScreen::addButton(int key)
{
    TableButton& button = m_buttons[key] = TableButton{.key = key};
    auto* shown = new TableButtonView(button, m_colours, m_tables);
    // The click carries the key and not a pointer, so touched() looks the button up anew and does
    // nothing with one that has gone.
    QObject::connect(shown, &QAbstractButton::clicked, this, [this, key] { touched(key); });
    shown->show();
    m_views[key] = shown;
    return button;
}

void TableMapScreen::removeButton(int key)
{
    // The view goes before the button it was built on. Both maps must lose the key together, or
    // redrawAll() would find a button without a view.
    if (TableButtonView* shown = view(key))
        delete shown;
    m_views.erase(key);
    m_buttons.erase(key);
}

void TableMapScreen::touched(int key)
{
    perform([this, key] {
        if (TableButton* touchedButton = button(key))
            m_map.touch(*touchedButton);
        // A command that has ended lets the map show what it wrote at once.
        if (m_timer.isActive())
            return redrawAll();
        // While a command holds the timer stopped, the views only repaint what their buttons
        // already hold, without m_map.draw().
        for (auto& [other, shown] : m_views)
            shown->redraw();
    });
}

void TableMapScreen::redrawAll()
{
    for (auto& [key, button] : m_buttons) {
        m_map.draw(button);
        // at() throws if a button lacks its view, so buttons must be added through addButton(),
        // which fills both maps.
        m_views.at(key)->redraw();
    }
}

} // namespace kevra
