#include "framework/screens.h"
#include "maintenance/rules/service_variables.h"
#include "maintenance/rules/stored_settings.h"
#include "maintenance/screens/screens.h"
#include "shell/remote.h"
#include "store/upkeep.h"

namespace kevra {

namespace {

constexpr auto ChoiceKey = textField("choice", 1);
constexpr auto Position = intField("position");
constexpr auto Character = textField("character", 1);
constexpr auto Text = textField("text");
constexpr int LastPosition = 400;
constexpr int EntryWidth = 40;

/// A few entries; Enter in the last one answers.
class Question : public Screen {
public:
    Question(const Opening& opening, std::vector<Entry> entries) : Screen(opening)
    {
        const auto accept = [this] { answer({{}, record()}); };
        entries.back().onKey(Qt::Key_Return, accept);
        Items form;
        for (const Entry& entry : entries)
            form.insert(form.end(), {entry, br});
        skipOpeningSteps();
        setTitle(opener().windowTitle());
        setBody(Stack{Card(Form(form)), okCancel(accept)});
    }
};

/// Runs before any database is open, and opens one only for a typed command.
class ServiceWindow : public Screen {
public:
    explicit ServiceWindow(const Opening& opening) : Screen(opening)
    {
        skipOpeningSteps();
        setTitle(localized("參數設定管理系統", "Parameter settings management system"));
        const Entry prompt = getkey(localized("功能選擇<0->K>:", "function select<0->K>:"), ChoiceKey)
                                 .initially("0")
                                 .onKey(Qt::Key_Return, [this] { choose(); });
        const QDateTime now = context().clock();
        setBody(Stack{Card(Strip{slabel(positionChoices()), stretch, slabel(otherChoices()), stretch}), Card(prompt),
                      note(localized("系統日期:", "System date:") + now.toString("yyyyMMdd")
                           + localized("   時間:", "   time:") + now.toString("HH:mm:ss"))});
        setMinimumWidth(440);
    }

private:
    QString positionChoices() const
    {
        QStringList lines{localized("[1].設定參數", "[1].set param")};
        for (int set = 2; set <= 9; ++set)
            lines << localized("[%1].設定參數%1", "[%1].set param%1").arg(set);
        return lines.join(u'\n');
    }

    QString otherChoices() const
    {
        return localized("[A].設定參數0\n[B].設定變數\n[C].執行指令\n[G].暫存路徑\n[J ].Sql通道測試\n[K].選擇頁數\n\n\n"
                         "[0 ].結束作業",
                         "[A].set param0\n[B].set var\n[C].run command\n[G].temp path\n[J].Sql conn test\n"
                         "[K].Select page\n\n\n[0].quit");
    }

    void choose()
    {
        const char key = record()[ChoiceKey].toUpper().toLatin1().constData()[0];
        guarded([&] { carryOut(key); });
        record().set(ChoiceKey, key == 'C' || key == 'K' ? QString(QChar(key)) : "0");
        if (isVisible())
            focusOn(ChoiceKey);
    }

    void carryOut(char key)
    {
        if (key >= '1' && key <= '9')
            return editPosition(key);
        switch (key) {
        case 'A':
            return editPosition('0');
        case 'B':
            return setVariable();
        case 'C':
            return runCommands();
        case 'G':
            return setTempFolder();
        case 'J':
            return testConnection();
        case 'K':
            change([](Settings& changed) { changed.set(pos::asksPageRange, "1"); });
            return inform(localized("頁數選擇設定完成", "Pages to select settings to complete"));
        case '0':
            return dismiss();
        }
    }

    std::optional<Choice> question(std::vector<Entry> entries)
    {
        return Question(satellite("kvtoolask"), std::move(entries)).run();
    }

    std::optional<QString> askFor(const Entry& entry)
    {
        const std::optional<Choice> given = question({entry});
        return given ? std::optional(given->row.value(entry.column).text().trimmed()) : std::nullopt;
    }

    static Entry textEntry(const QString& caption, const QString& text = {})
    {
        return getkey(caption, Text).width(EntryWidth).initially(text);
    }

    void change(const std::function<void(Settings&)>& edit)
    {
        Settings changed = settings();
        edit(changed);
        storeSettings(context(), changed);
    }

    void editPosition(char set)
    {
        const QString caption = localized("輸入參數<1-400>:", "Input parameters<1-400>:");
        const std::optional<QString> typed = askFor(spin(caption, Position, 1, LastPosition).initially(1));
        if (!typed)
            return;
        const int position = typed->toInt();
        const QString stored = settings().getnmark(set, position);
        if (const auto character = askFor(getkey(localized("改為:", "Replaced:"), Character).initially(stored))) {
            // Half of a Chinese character shows as a blank, and must not become one by a mere look.
            if (*character != stored.trimmed())
                change([&](Settings& changed) { changed.setmark(set, position, 1, *character); });
            inform("參數設定完成");
        }
    }

    void setVariable()
    {
        const std::optional<QString> name = askFor(textEntry(localized("輸入變數名稱:", "Enter variable name:")));
        if (!name)
            return;
        if (name->isEmpty())
            return dismiss();
        const ServiceVariable variable(*name);
        Entry entry = textEntry(*name + localized("改為:", "Replaced:"), variable.shown(settings()));
        if (const auto value = askFor(variable.isSecret() ? entry.password() : entry)) {
            change([&](Settings& changed) { variable.set(changed, *value); });
            msgbox(MessageKind::Information, localized("變數設定完成", "Completion variable set"),
                   variable.caution(settings()));
        }
    }

    void runCommands()
    {
        QString command;
        while (
            !(command = askFor(textEntry(localized("指令:", "Command:"), command).width(80)).value_or("")).isEmpty()) {
            // A context of its own follows a server that was set a moment ago.
            guarded([&] {
                try {
                    runTypedStatement(Context(context().home.root()).db(), command);
                } catch (const StoreError& error) {
                    // The statement is the maintainer's own; what the engine said of it goes to the day's log.
                    failed(MessageKind::Stop,
                           localized("無法執行" + command + "指令", "The " + command + " command failed"), error);
                }
            });
        }
    }

    void setTempFolder()
    {
        const QString caption = localized("暫存檔案路徑改為:", "Temp file path to:");
        if (const auto folder = askFor(textEntry(caption, settings().value(setting::tempFolder).trimmed()))) {
            change([&](Settings& changed) { changed.setValue(setting::tempFolder, *folder); });
            inform(localized("暫存檔路徑設定完成", "Temp file path set complete"));
        }
    }

    void testConnection()
    {
        constexpr auto server = textField("server");
        constexpr auto database = textField("database");
        constexpr auto user = textField("user");
        constexpr auto password = textField("password");
        const std::optional<Choice> given =
            question({getkey("Server:", server), getkey("Dbc:", database).initially("KVERP"), getkey("Uid:", user),
                      getkey("Pwd:", password).password()});
        if (!given)
            return;
        const Row& entered = given->row;
        if (isBlank(entered[server]))
            return dismiss();
        status(localized("連結登入SQL SERVER 中...........", "Connect SQL SERVER............"));
        QString reason;
        if (getcnt(entered[server], entered[database], entered[user], entered[password], &reason))
            inform(localized("通道測試成功", "Connection test is successful"));
        else
            warn(localized("通道無法建立,測試失敗", "connection can not be established,Test fails"), reason);
    }
};

} // namespace

void registerServiceWindow(Registry& registry)
{
    registry.add<ServiceWindow>("kvtool").modal();
}

} // namespace kevra
