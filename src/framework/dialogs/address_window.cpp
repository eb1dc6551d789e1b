/*
 * Composes an address in one field from picked places, keypad characters and ordinary typing. Keys
 * and picks both pass through setAddress(), which rewrites the whole text and returns the focus to
 * the field. The picks build on each other: the city's number selects the districts and the
 * district's number the roads, so the levels work from the city down.
 */
#include "framework/dialogs/dialogs.h"

#include "framework/controls/input.h"
#include "schema/tables.h"

#include <QGridLayout>

namespace kevra {

namespace {

constexpr auto Address = textField("address");

} // namespace

AddressWindow::AddressWindow(const Opening& opening) : Screen(opening)
{
    auto* keypad = new QWidget;
    auto* keys = new QGridLayout(keypad);
    keys->setContentsMargins({});
    keys->setSpacing(4);
    for (int row = 0;
         const QString words : {"縣市鄉鎮區村里街路段巷弄號樓室", "一二三四五六七八九十佰仟", "0123456789之零拾萬"}) {
        for (int column = 0; const QChar word : words) {
            auto* key =
                new Button(*this, scmdbtn(word, [this, word] { setAddress(record()[Address].trimmed() + word); }));
            key->setFixedSize(38, 36);
            // A click on a key takes no focus, so the keypad does not pull it out of the address
            // field.
            key->setFocusPolicy(Qt::NoFocus);
            keys->addWidget(key, row, column++);
        }
        ++row;
    }

    const auto level = [this](const char* caption, char key, Level picked) {
        return scmdbtn(caption, [this, picked] { pickLevel(picked); }).key(key).opens("seekcity1");
    };
    setTitle("地址輸入法");
    setBody(Stack{Card(Stack{getkey({}, Address).span(2).chinese(),
                             Strip{level("縣   市", '1', Level::City), level("鄉鎮市區", '2', Level::District),
                                   level("路 村 街", '3', Level::Road)},
                             keypad}),
                  okCancel([this] { answer({record()[Address]}); })});
}

void AddressWindow::pickLevel(Level level)
{
    // The number that the offered places must have as their parent: none for a city, the
    // remembered city for a district and the remembered district for a road.
    const QString parent = level == Level::City ? QString() : level == Level::District ? m_city : m_district;
    const auto choice =
        ask("seekcity1", {.rows = from(addr::table).where(addr::fatherno == parent).orderBy({addr::serno})});
    // Without a choice, both the address and the remembered places stay as they were.
    if (!choice)
        return;
    const Row& place = choice->row;
    // At its full width, so that a three-digit code keeps its blanks before the city, as the picked line gave it.
    const QString postalCode = level == Level::Road ? place[addr::areano].leftJustified(addr::areano.width) : QString();
    // Remembered as the parent for the next level's query. A road has no level below it, so its
    // number is not kept.
    if (level != Level::Road)
        (level == Level::City ? m_city : m_district) = place[addr::serno];
    // Each pick appends its name, and a road also puts its code in front: after city A and
    // district B, road C gives the code followed by ABC.
    setAddress(postalCode + record()[Address].trimmed() + place[addr::name].trimmed());
}

void AddressWindow::setAddress(const QString& address)
{
    record().set(Address, address);
    focusOn(Address);
    input(Address).continueTyping();
}

} // namespace kevra
