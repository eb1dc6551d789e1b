/*
 * Ties Esc and Enter to a dialog's buttons by name. The button is looked up at the key press, so
 * the keys may be bound before the body is set.
 */
#include "framework/forms/dialog_keys.h"

#include <QShortcut>

namespace kevra {

void bindEscape(Screen& dialog, const QString& cancel)
{
    new QShortcut(Qt::Key_Escape, &dialog, [&dialog, cancel] { dialog.button(cancel).click(); });
}

void bindDialogKeys(Screen& dialog, const QString& confirm, const QString& cancel)
{
    // Return is the main key, Enter the one on the keypad.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        new QShortcut(enter, &dialog, [&dialog, confirm] {
            auto* focused = dynamic_cast<Button*>(dialog.focusWidget());
            (focused ? *focused : dialog.button(confirm)).click();
        });
    }
    bindEscape(dialog, cancel);
}

} // namespace kevra
