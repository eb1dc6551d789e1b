#pragma once

#include <QString>

class QWidget;

namespace kevra {

/// The title of a window that picks a file to bring in.
inline constexpr char ChooseFileToImport[] = "請選擇欲匯入之資料檔";

struct FileQuestion {
    QString title;
    QString folder;
    /// As QFileDialog takes it.
    QString filter;
    QString acceptCaption = "開啟";
    QString nameCaption;
};

/// The path of an existing file; empty when the user cancels.
QString askForFile(QWidget* parent, const FileQuestion& question);

} // namespace kevra
