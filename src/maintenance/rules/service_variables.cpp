/*
 * Checks a setting's name once, on construction, and from then on reads or writes that one value
 * in the Settings it is handed. Secrets take their own path: they are shown as empty and stored
 * hashed or sealed. Saving the settings is left to the caller.
 */
#include "maintenance/rules/service_variables.h"

#include "base/error.h"
#include "platform/secrets.h"

#include <QRegularExpression>

namespace kevra {

namespace {

Refusal stop(const QString& message)
{
    return Refusal(message, Refusal::Tone::Stop);
}

bool namesPassword(const QString& server)
{
    // Matches both `host=db password=x` and `://user:word@host`; an address with a user but no
    // password passes.
    static const QRegularExpression password(R"((^|[\s;'?&])password\s*=|://[^/@]*:[^/@]*@)");
    return server.contains(password);
}

} // namespace

ServiceVariable::ServiceVariable(const QString& name) : m_name(name.trimmed().toLower())
{
    // The name was trimmed and lowered in the initialiser, so the operator may type it in any
    // case.
    if (!Settings::names().contains(m_name))
        throw stop("沒有這個參數名稱:" + m_name);
    if (m_name.startsWith(Settings::stringName('1')))
        throw stop("參數字串請以 [1] 至 [A] 逐位設定");
}

bool ServiceVariable::isSecret() const
{
    return m_name == setting::singleAccountHash || m_name == setting::smtpPassword || m_name == setting::smsPassword;
}

QString ServiceVariable::shown(const Settings& settings) const
{
    return isSecret() ? QString() : settings.value(m_name).trimmed();
}

void ServiceVariable::set(Settings& settings, const QString& entry) const
{
    const QString value = entry.trimmed();
    if (m_name == setting::server && namesPassword(value))
        throw stop("伺服器的密碼不可存入設定檔,請寫在 PostgreSQL 的密碼檔(.pgpass)");
    // Has to come before the isSecret() branch, which is true for this name too and would seal the
    // password where a hash is wanted.
    if (m_name == setting::singleAccountHash) {
        refuseUnreadPassword(value);
        settings.setValue(m_name, hashPassword(value));
    } else if (isSecret())
        settings.setSecret(m_name, value);
    else
        settings.setValue(m_name, value);
}

QString ServiceVariable::caution(const Settings& settings) const
{
    // The users are part of the data, so on a new server nobody could get as far as the restore.
    if (m_name == setting::server && settings.loginOn() && !settings.usesSingleAccount())
        return "若該資料庫還沒有使用者,請先以 [1] 將第 40 位改為 0 才能進入系統;還原備份後,密碼檢查會隨之恢復";
    return {};
}

} // namespace kevra
