/*
 * Asks for a user and password and, through checkLogin, puts the user into the context before the
 * window answers; giving up dismisses it with the context untouched.
 */
#include "app/login_window.h"

#include "base/text.h"
#include "platform/desktop.h"
#include "shell/login.h"

#include <QLabel>

namespace kevra {

namespace {

// These fields tie the inputs to logIn(), which reads what was typed from the record under the
// same two keys.
constexpr auto UserId = textField("user");
constexpr auto Password = textField("password");

} // namespace

LoginWindow::LoginWindow(const Opening& opening) : Screen(opening)
{
    skipOpeningSteps();
    setTitle(QString("系統登入處理          [%1-%2]#%3 # %4")
                 .arg(context().today().toString("yyyyMMdd"), context().clock().toString("hh:mm:ss"), machineName(),
                      osUserName()));

    auto* logo = new QLabel;
    logo->setPixmap(QIcon(":/share/kevra.svg").pixmap(96));
    logo->setMargin(18);
    // clang-format off
    const Form fields{
        shown("版權所有", textField("owner")).width(36).initially(withoutBlanks(settings().company().title)), br,
        shown("版    本", textField("version")).width(36).initially("Ver 6.00"), br,
        getkey("使用識別碼", UserId).width(36), br,
        getkey("使用者密碼", Password).width(36).password().onKey(Qt::Key_Return, [this] { logIn(); })};
    // clang-format on
    setBody(Stack{Card(Strip{logo, Stack{stretch, fields, stretch}}),
                  Strip{stretch, scmdbtn("進入系統", [this] { logIn(); }).icon("dialog-ok-apply"),
                        scmdbtn("放棄登入", [this] { dismiss(); }).icon("process-stop")}});
}

void LoginWindow::logIn()
{
    // The assignment is inside the guarded step, so a checkLogin that throws leaves the context's
    // user as it was. The window then stays open with the cursor back on the user field.
    if (guarded([this] { context().user = checkLogin(context(), record()[UserId], record()[Password]); }))
        answer();
    else
        focusOn(UserId);
}

} // namespace kevra
