/*
 * Asks for one existing file in a modal dialog that blocks until it is answered.
 */
#include "framework/dialogs/file_dialog.h"

#include <QFileDialog>

namespace kevra {

QString askForFile(QWidget* parent, const FileQuestion& question)
{
    QFileDialog dialog(parent, question.title, question.folder, question.filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, question.acceptCaption);
    if (!question.nameCaption.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, question.nameCaption);
    // Cancel and an empty selection both come back as an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace kevra
