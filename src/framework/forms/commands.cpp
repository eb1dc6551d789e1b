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

void addHelpBar(BarParts& bar, const QString& topic)
{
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
