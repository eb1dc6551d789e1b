/*
 * Repairs one table file and tells the user about it. repairTable() takes the path from the
 * request or from a file picker, shows the steps that fixTable() reports, and lets summarise()
 * turn the resulting number into a closing message. The same number goes back to the caller.
 */
#include "maintenance/screens/table_repair.h"

#include "framework/dialogs/file_dialog.h"
#include "maintenance/rules/header_repair.h"

#include <QApplication>

namespace kevra {

namespace {

QString pickTable(const Messages& user)
{
    return askForFile(QApplication::activeWindow(),
                      {.title = user.localized("選擇需要修復的表格", "Select need to fix table"),
                       .acceptCaption = user.localized("選定", "Select"),
                       .nameCaption = user.localized("表格名稱", "Table name")});
}

// Whatever is neither CheckingType nor CountSound gets the text for a corrected record count, so a
// new RepairStep needs a branch of its own.
QString stepText(const Messages& user, RepairStep step)
{
    if (step == RepairStep::CheckingType) {
        return user.localized("------開始檢查文件錯誤\n1、檢查文件類型字節",
                              "------Start check the file error\n1、check file type");
    }
    if (step == RepairStep::CountSound)
        return user.localized("2、檢查表記錄數目     正常", "2、Check the number of table records     normal");
    return user.localized("2、檢查表記錄數目     錯誤！！已修復！",
                          "2、Check the number of table records     error！！fiexed！");
}

// The two failure codes are tested first, so that neither is taken for a number of repairs.
void summarise(const Messages& user, int repairs)
{
    if (repairs == repair::FileNotFound || repairs == repair::AccessDenied)
        user.warn(user.localized("表格開啟確誤!", "Table open error!"));
    else if (repairs <= 0)
        user.inform(user.localized("檢查無誤,或無法修覆", "Check, or repair can not be covered"));
    else
        user.inform(user.localized("共修覆%1個錯誤,修覆完成", "Total fiexed%1errors,revised cover is complete")
                        .arg(repairs, 5));
}

} // namespace

int repairTable(const Messages& user, RepairRequest request)
{
    const QString path = request.path.trimmed().isEmpty() ? pickTable(user) : request.path.trimmed();
    // No path from the picker ends the call before a file is touched, without a message even when
    // displays is set.
    if (path.isEmpty())
        return repair::NoFileChosen;
    const int repairs = fixTable(path, request.keepsCopy, [&](RepairStep step) {
        if (request.displays)
            user.msgbox(MessageKind::LastingStatus, stepText(user, step));
    });
    if (request.displays)
        summarise(user, repairs);
    return repairs;
}

} // namespace kevra
