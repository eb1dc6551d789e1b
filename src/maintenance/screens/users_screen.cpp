/*
 * Maintains the users with their passwords and their rights to each function, and registers the
 * browse, print and adjustment windows that belong to them. A user is the record plus the grid
 * rows in m_rights, which startNew() fills from the menu and startEdit() brings up to date. On
 * saving, prepareSave() checks the input and leaves a hash in m_passwordHash; store() then writes
 * it together with the rights, so it relies on prepareSave() having run.
 */
#include "framework/screens.h"
#include "maintenance/reports/user_rights.h"
#include "maintenance/rules/accounts.h"
#include "maintenance/rules/rights_rows.h"
#include "maintenance/screens/screens.h"
#include "platform/secrets.h"

namespace kevra {

namespace {

// Neither is stored, so both are empty again whenever a record is read.
constexpr auto TypedPassword = textField("password");
constexpr auto UpdatesStaff = flagField("updatesales");

std::vector<Entry> rightsColumns()
{
    const char* captions[] = {"可用", "新增", "查詢", "修改", "刪除", "列印", "調整", "預1", "預2", "預3"};
    std::vector<Entry> columns{shown("代 號", useritem::funno), shown("功 能 名 稱", useritem::funname).width(24)};
    // Captions and RightTicks are paired by index, so they must keep the same order, and a tick
    // beyond the ten captions would read past the array.
    for (size_t index = 0; index < RightTicks.size(); ++index) {
        Entry tick = chkbox(captions[index], RightTicks[index]).width(4);
        // Only the access tick at index 0 gets followAccessTick as its handler.
        columns.push_back(index == 0 ? tick.onChange(&followAccessTick) : tick);
    }
    columns.push_back(shown("特  別  說  明", useritem::rem).width(16));
    return columns;
}

class UsersScreen : public RecordScreen {
public:
    explicit UsersScreen(const Opening& opening)
        : RecordScreen(opening, {
                                    .title = "系統權限設定",
                                    .key = usermark::logno,
                                    .browseWindow = "lookusermarkbrs",
                                    .printWindow = "pusermark",
                                    .blankKeyMessage = "使用識別碼不可為空白,故不可存檔",
                                })
    {
        // The staff number stands before the name, since leaving it replaces the name.
        // clang-format off
        const Form user{
            fgetkey("使用識別碼", usermark::logno).mainKey().width(12).onLeave([this] { checkId(); }),
            getkey("使用者密碼", TypedPassword).password().width(15).tip("修改時不輸入,則密碼不變"),
            fgetkey("員工代號", usermark::salesno).lookup(sales::salesno).search("seeksales")
                .onEnter([this] { m_staffOnEntry = record()[usermark::salesno]; }).onLeave([this] { takeStaffName(); }), br,
            getkey("名    稱", usermark::logname), getkey("部    門", usermark::deptno), getkey("連絡電話", usermark::tel), br,
            getkey("地      址", usermark::address).span(2),
            getkey("分機號碼", usermark::telidno).visible(settings().callerId() == Settings::CallerId::Messages), br,
            textget("備    註", usermark::rem).lines(3).span(3)};
        const Stack options{
            Card(Stack{chkbox("顯示成本", usermark::costmark), chkbox("更新業務", UpdatesStaff)}),
            Card("前台精靈設定", Stack{chkbox("單價修改", usermark::pricemark), chkbox("折扣限制", usermark::disrmark)})};
        // clang-format on
        setBody(Stack{Strip{Card(user), options}, xbrowse(m_rights, rightsColumns()).fixedLines().visibleRows(12)});
        button("showbtn").command().visible(false);
    }

private:
    void checkId() const { checkUserId(key()); }

    /// Only for a number the user has changed: passing the box again, as after a save refused for the password, keeps
    /// the name that was typed.
    void takeStaffName()
    {
        const QString number = record()[usermark::salesno];
        if (number == m_staffOnEntry)
            return;
        // An emptied staff number clears the name without a lookup.
        record().set(usermark::logname,
                     number.isEmpty() ? "" : db().lookup(sales::salesname, sales::salesno == number));
    }

    // A password left over from another user would be taken by prepareSave() as a new one for this
    // user.
    void recordLoaded() override { record().put(TypedPassword, {}).put(UpdatesStaff, false); }

    void startNew() override
    {
        status("功能表整理中,請稍待!");
        m_rights.rows = menuitem();
        grid().setCurrent(0);
        clearStatus();
    }

    void startEdit() override
    {
        status("項目檢核中,請稍待!");
        // No value means that the rights are up to date. Otherwise the new rows replace those in
        // the grid, and they are stored only when the user saves.
        if (const std::optional<Rows> updated = updatedRights(m_rights.rows)) {
            m_rights.rows = *updated;
            inform("檢核項目有更新,請再定義權限");
        } else {
            status("檢核項目完成");
        }
        grid().setCurrent(0);
    }

    bool prepareSave() override
    {
        // A new user's id is checked again here, because the check on the box runs only when the
        // user leaves it.
        if (mode() == Mode::New)
            checkId();
        status("密碼設定檢核中,請稍待!");
        // A blank box means "unchanged" only while editing. For a new user it goes through the
        // check below like any other password.
        const bool keepsPassword = mode() == Mode::Edit && isBlank(record()[TypedPassword]);
        if (!keepsPassword) {
            clearStatus();
            // The focus moves before the check, so that a refusal finds the cursor in the password
            // box and the status line clear.
            focusOn(TypedPassword);
            refuseUnreadPassword(record()[TypedPassword]);
        }
        // Despite its name, logid holds the password's hash, so an unchanged password is carried
        // over by copying that field.
        m_passwordHash = keepsPassword ? record()[usermark::logid] : hashPassword(record()[TypedPassword]);
        status("檢核完成,存檔中!");
        return true;
    }

    Row store() override
    {
        // The hash goes into a copy of the record, which leaves the row on the screen as it was.
        // UpdatesStaff is passed separately because it is no stored field.
        return saveUser(context(), Row(record()).set(usermark::logid, m_passwordHash), m_rights.rows,
                        record()[UpdatesStaff]);
    }

    bool continuesAfterSave(bool wasNew) override
    {
        // Removes the "saving" message that prepareSave() left on the status line.
        clearStatus();
        grid().setCurrent(0);
        return RecordScreen::continuesAfterSave(wasNew);
    }

    void erase() override { deleteUser(context(), record()); }
    void print() override { ask("pusermark", {.arguments = {key()}, .cell = request().cell}); }

    // A reference to lines held outside this class: what the grid shows and what store() saves are
    // the same rows.
    Lines& m_rights = addLines(views::useritem_v);
    QString m_passwordHash;
    // The staff number as it stood when its box was entered, for takeStaffName() to compare with.
    QString m_staffOnEntry;
};

} // namespace

// The names of the browse and print windows must match those that the UsersScreen constructor and
// print() use.
void registerUsers(Registry& registry)
{
    registry.add<UsersScreen>("usermark");
    // clang-format off
    registry.add("lookusermarkbrs", Browse{
        .title = "系統權限資料瀏覽",
        .rows = from(usermark::table),
        .columns = {getkey("使用識別碼", usermark::logno).width(12), {"名稱", usermark::logname}, {"部門", usermark::deptno},
                    {"地址", usermark::address}, {"聯絡電話", usermark::tel}, {"分機", usermark::telidno}},
        .sorts = {{"使用識別碼", usermark::logno}, {"名稱", usermark::logname}}});
    registry.add("pusermark", ReportForm{
        .title = "使用者密碼列印視窗",
        .criteria = Form{shown("使用識別碼", user_rights::user).initiallyFrom(&openedKey)},
        .build = userRights});
    // clang-format on
    Adjustment adjustment = printAdjustment("調整處理視窗", "rpumark");
    adjustment.checksScreenProgram = false;
    registry.add("scr_pusermark", adjustment);
}

} // namespace kevra
