/*
 * Describes the standard buttons of the command bars: caption, name, key, right and the mode in
 * which each can be used. The factories only build descriptions; the buttons themselves come into
 * being when a bar is built from the parts. Edit and delete belong to browsing, save and undo to
 * editing, so the screen's mode decides which group is live. The names matter beyond this code,
 * since the function keys F3 and F4 find save and undo by them.
 */
#include "framework/forms/commands.h"

#include "framework/forms/screen.h"
#include "platform/desktop.h"

namespace kevra {

Command editCommand(Hook action)
{
    return scmdbtn("修改", action)
        .named("editbtn")
        .key('E')
        .icon("document-edit")
        .tip("修改")
        .english("Edit", "Edit data")
        .needs(Right::Edit)
        .whileBrowsing();
}

// F3 presses this button by its name "savebtn" unless the screen binds that key itself.
Command saveCommand(Hook action)
{
    return scmdbtn("存檔", action)
        .named("savebtn")
        .key('S')
        .icon("document-save")
        .tip("存檔")
        .english("Save", "Save data")
        .whileEditing();
}

// F4 finds this one as "abortbtn" in the same way.
Command undoCommand(Hook action)
{
    return scmdbtn("還原", action)
        .named("abortbtn")
        .key('U')
        .icon("edit-undo")
        .tip("放棄")
        .english("Undo", "abort data")
        .whileEditing()
        .skipsChecks();
}

// The table screen logs its closing under this button's name, so the two go together.
Command closeCommand(Hook action)
{
    return scmdbtn("離開", action)
        .named("closebtn")
        .key('C')
        .icon("application-exit")
        .tip("離開")
        .english("Quit", "Quit")
        .whileBrowsing()
        .skipsChecks();
}

Command adjustCommand()
{
    return scmdbtn("調整", [](Screen& screen) { screen.adjust(); })
        .named("showbtn")
        .key('O')
        .icon("configure")
        .tip("劃面及報表調整功能")
        .english("Modi", "Modify the layout")
        .needs(Right::Adjust)
        .visibleWhen([](Screen& screen) { return !screen.settings().hidesAdjustButton(); });
}

// The query button shows only with a `queryWindow`, so a `search` hook alone leaves it hidden;
// print shows with a window or with `printsItself`. The help bar can follow on the same bar: its
// letters X, Z and Y are not used here.
BarParts recordCommandBar(const RecordCommands& commands)
{
    BarParts bar = {
        scmdbtn("新增", commands.add)
            .named("newbtn")
            .key('A')
            .icon("document-new")
            .tip("新增")
            .english(" New", "new data")
            .needs(Right::New)
            .whileBrowsing(),
        scmdbtn("查詢", commands.search)
            .named("seabtn")
            .key('R')
            .icon("edit-find")
            .tip("查詢")
            .english("Read", "Look for data")
            .needs(Right::Query)
            .whileBrowsing()
            .opens(commands.queryWindow)
            .visible(!commands.queryWindow.isEmpty()),
        editCommand(commands.edit),
        scmdbtn("刪除", commands.remove)
            .named("delbtn")
            .key('D')
            .icon("edit-delete")
            .tip("刪除")
            .english(" Del", "delete data")
            .needs(Right::Delete)
            .whileBrowsing(),
        closeCommand(commands.close),
        br,
        saveCommand(commands.save),
        undoCommand(commands.undo),
        br,
        scmdbtn("列印", commands.print)
            .named("prnbtn")
            .key('P')
            .icon("document-print")
            .tip("列印")
            .english("Print", "Print")
            .needs(Right::Print)
            .whileBrowsing()
            .opens(commands.printWindow)
            .visible(commands.printsItself || !commands.printWindow.isEmpty()),
        adjustCommand().whileBrowsing(),
    };
    // A button that the screen gives nothing to do stands disabled.
    for (auto& part : bar) {
        // The dividers are no commands and give null here. A screen that leaves `remove` empty,
        // for instance, still shows the delete button, but disabled.
        if (Command* command = std::get_if<Command>(&part);
            command && !command->action && command->options.name != "showbtn")
            command->enabledWhen([] { return false; });
    }
    return bar;
}

void addHelpBar(BarParts& bar, const QString& topic)
{
    // Takes the topic by value, as the click may come long after `topic` is gone.
    const auto showHelp = [topic](Screen& screen) { screen.ask("help", {.arguments = {topic}}); };
    bar.emplace_back(stretch);
    bar.emplace_back(scmdbtn("計算", &startCalculator).key('X').icon("accessories-calculator").tip("計算機"));
    bar.emplace_back(
        scmdbtn("說明", showHelp).named("helpbtn").key('Z').icon("help-contents").tip("操作說明").enabledWhen([topic] {
            return !topic.isEmpty();
        }));
    bar.emplace_back(
        scmdbtn("日曆", [](Screen& screen) { screen.ask("kvcalendar"); }).key('Y').icon("view-calendar").tip("萬年曆"));
}

} // namespace kevra
