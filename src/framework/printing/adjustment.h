#pragma once

#include "framework/forms/screen.h"

namespace kevra {

/// The window behind an adjust button, registered as "scr_" and the name of the window it adjusts.
struct Adjustment {
    using Window = class AdjustmentWindow;

    enum class File { Layout, ScreenProgram, ExportProgram };
    /// Captions and file names. With several the user chooses; when the first of two has no caption, by a tick box.
    using Variants = std::vector<std::pair<QString, QString>>;

    QString title;
    std::vector<std::pair<QString, File>> items;
    /// A name that ends in ".js" is a program that prints in a layout's place.
    Variants layouts;
    /// By default the one named after the adjusted window.
    Variants screenPrograms;
    /// Per item, a screen program of another window in place of the chosen one; blank keeps the chosen one.
    QStringList itemPrograms;
    /// By default "ex_" and the name of the adjusted window.
    QString exportProgram;
    /// Whether an edited screen program is compiled afterwards.
    bool checksScreenProgram = true;
    /// Counts from 1.
    int preselected = 1;
};

/// Every item edits the screen program.
Adjustment screenAdjustment(const QString& title,
                            const QStringList& items = {"欄位名稱調整(Screen)", "欄位名稱調整(Screen)"});
/// Layout, screen program and export program.
Adjustment printAdjustment(const QString& title, const QString& layout);
Adjustment printAdjustment(const QString& title, Adjustment::Variants layouts);

class AdjustmentWindow : public Screen {
public:
    AdjustmentWindow(const Opening& opening, Adjustment adjustment);

private:
    void confirmItem();

    Adjustment m_adjustment;
};

/// Opens a per-installation program in the editor and checks it afterwards. `what` names it when it is missing.
void editProgram(Screen& screen, const QString& name, const QString& what = "欄位名稱調整檔", bool checks = true);

} // namespace kevra
