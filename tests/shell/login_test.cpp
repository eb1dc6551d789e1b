/*
 * Checks what checkLogin refuses, what it loads into the user, and how the context answers
 * questions about rights afterwards. The Login tests fill the user tables or the settings, call
 * checkLogin, and put its result into context.user, which the context consults from then on. A
 * last test, without a database, checks that menu cells and menu bars match one to one.
 */
#include "office.h"
#include "platform/secrets.h"
#include "schema/tables.h"
#include "shell/login.h"
#include "shell/menu_table.h"

#include <set>

namespace kevra {
namespace {

class Login : public OfficeTest {
protected:
    QString refusal(const QString& id, const QString& password)
    {
        return refusalOf([&] { checkLogin(context, id, password); });
    }
    // The stored number has an eleventh character, X, which does not count: the row belongs to
    // user AMY4567890.
    void give(const char* cell, const char* digits)
    {
        db().save(Row(useritem::table,
                      {{useritem::logno, "AMY4567890X"}, {useritem::funno, cell}, {useritem::usright, digits}}));
    }
};
ON_BOTH_ENGINES(Login);

TEST_P(Login, LoadsTheUsersRightsAndOptions)
{
    db().save(Row(usermark::table, {{usermark::logno, "AMY4567890X"},
                                    {usermark::logid, hashPassword("secret")},
                                    {usermark::pricemark, 1},
                                    {usermark::telidno, " 21"}}));
    // A shortened id is unknown, as is an empty one. The password is compared before the rights
    // are looked at, so the missing rights show up once the password fits.
    EXPECT_EQ(refusal("AMY", "secret"), "無此使用識別碼,請重新輸入");
    EXPECT_EQ(refusal("", ""), "無此使用識別碼,請重新輸入");
    EXPECT_EQ(refusal("AMY4567890", "Secret"), "密碼不符;請重新輸入");
    EXPECT_EQ(refusal("AMY4567890", "secret"), "使用等級未建立,請洽系統管理員");

    give("04-01", "0000000000");
    // This row replaces the one before it for the same cell. Its fourth digit, 0, takes Edit away;
    // the blank and the digits that are not there take nothing away.
    give("04-01", "1 10");
    give("09-46", "0111111111");
    give("xx-01", "0000000000");
    settings.set(pos::extensionSource, "1");
    // Blanks around id and password are dropped, and the id is cut to ten characters.
    context.user = checkLogin(context, " AMY4567890Z", " secret ");
    EXPECT_EQ(context.user.id, "AMY4567890");
    EXPECT_EQ(context.user.extension, "21");
    // Two, because 04-01 was given twice and xx-01 is not a cell.
    EXPECT_EQ(context.user.rights.size(), 2u);
    EXPECT_TRUE(context.rights({9, 46}).allows(Right::Access) && context.seesCosts()) << "the login is off";

    // The switch works on the user already loaded: the rights are weighed at each question, so no
    // second login is needed.
    settings.set(pos::loginCheck, "1");
    EXPECT_EQ(context.rights({4, 1}), Rights().with(Right::Edit, false));
    EXPECT_FALSE(context.rights({9, 46}).allows(Right::Access));
    EXPECT_EQ(context.rights({1, 1}), Rights());
    EXPECT_FALSE(context.seesCosts());
    EXPECT_TRUE(context.changesPrices());
}

TEST_P(Login, TheSingleAccountNeedsItsIdAndAStoredPassword)
{
    // At "0" the account comes from the settings, not from the usermark table, which is empty
    // here. As long as no hash is stored, even an empty password is refused.
    settings.set(pos::singleAccountSwitch, "0");
    EXPECT_EQ(refusal("", ""), "密碼不符;請重新輸入");
    settings.set(pos::singleAccount, "BOSS");
    settings.setValue(setting::singleAccountHash, hashPassword("secret"));
    EXPECT_EQ(refusal("AMY", "secret"), "密碼不符;請重新輸入");
    EXPECT_EQ(refusal("BOSS", "guess"), "密碼不符;請重新輸入");
    const User user = checkLogin(context, "BOSS", "secret");
    EXPECT_TRUE(user.rights.empty());
    EXPECT_FALSE(user.seesCosts || user.changesPrices);
}

TEST(Menu, EveryCellBelongsToOneBarOfItsOwnPad)
{
    std::set<Cell> cells;
    for (const MenuBar* bar : allMenuBars()) {
        if (bar->cell) {
            // A cell used by two bars would make the insert fail. Its code must also lead back to
            // the same cell, since stored rights name cells by code.
            EXPECT_TRUE(cells.insert(*bar->cell).second);
            EXPECT_EQ(Cell::fromCode(bar->cell->code()), bar->cell);
        }
    }
    for (int pad = 1; pad <= 10; ++pad)
        EXPECT_EQ(menuBarAt({pad, 1}), &menuPads().at(pad - 1).bars.front());
    // Pad 9 must have rows 1 to 66 without a gap.
    for (int row = 1; row <= 66; ++row)
        EXPECT_TRUE(cells.contains({9, row})) << row;
}

} // namespace
} // namespace kevra
