/*
 * Edits a whole table in one grid, switching between browsing and editing. The grid works on rows
 * held in memory: edit reads them afresh, save writes a copy of them in one transaction, and undo
 * simply reads them again. Save ends in a reload too, whether it succeeds or fails, so browsing
 * goes on with the rows of the database.
 */
#include "framework/forms/code_table.h"

#include "framework/forms/commands.h"

namespace kevra {

CodeTableScreen::CodeTableScreen(const Opening& opening, CodeTable table, const std::vector<Command>& extra)
    : Screen(opening), m_table(std::move(table)), m_rows(m_table.view->table())
{
    setTitle(m_table.title);
    BarParts bar{editCommand([this] { edit(); }), saveCommand([this] { save(); }), undoCommand([this] { reload(); }),
                 closeCommand([this] { closeRequested(); })};
    if (m_table.isAdjustable)
        bar.emplace_back(adjustCommand());
    bar.insert(bar.end(), extra.begin(), extra.end());
    bar.emplace_back(br);
    addHelpBar(bar, m_table.helpTopic);
    setBody(Stack{Bar(bar), xbrowse(m_rows, m_table.columns).visibleRows(14).notCopied(m_table.notCopied)});
}

void CodeTableScreen::closeRequested()
{
    // Unsaved edits keep the window open until they are saved or undone.
    if (isEditing())
        return;
    guarded([this] { log(localized("離開處理", "Quit"), "closebtn"); });
    dismiss();
}

void CodeTableScreen::edit()
{
    reload();
    // Comes after the reload, which itself switches back to browsing.
    setMode(Mode::Edit);
    takeFocus();
}

void CodeTableScreen::save()
{
    try {
        db().transaction([this] {
            // A copy, so that the hook and the removal of blank rows do not touch the grid's rows.
            Lines rows = m_rows;
            if (m_table.beforeSave)
                m_table.beforeSave(db(), rows);
            rows.removeIf([this](const Row& row) { return row.value(m_table.required).isEmpty(); });
            if (m_table.key.empty())
                rows.save(db());
            else
                rows.saveUnlessChangedElsewhere(db(), m_table.key);
        });
    } catch (const StoreError& error) {
        failed(MessageKind::Stop, localized("存檔不成功!請重存!", "Save unsuccessful,please check and re-save!"),
               error);
        // Reading anew drops the edits that could not be saved.
        return reload();
    }
    setMode(Mode::Browse);
    perform([this] { reload(); });
    inform(localized("存檔完畢!", "Save completed!"));
}

void CodeTableScreen::reload()
{
    m_rows = Lines(db(), *m_table.view);
    setMode(Mode::Browse);
}

} // namespace kevra
