#include "rental/rules/attachments.h"

#include "base/text.h"
#include "rental/rules/rental_settings.h"
#include "schema/tables.h"

namespace kevra {

namespace {

QString withoutDrive(const Context& context, const QString& path)
{
    if (path.indexOf(u':') == 1)
        return path.mid(2).replace(u'/', u'\\');
    // Where the system has no drives, a folder stands in for each; the picked path may lead through its link or not.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const QFileInfo drive(context.home.drive(QChar(letter)));
        for (const QString& folder : {drive.filePath(), drive.canonicalFilePath()}) {
            if (!folder.isEmpty() && path.startsWith(folder + u'/'))
                return path.mid(folder.size()).replace(u'/', u'\\');
        }
    }
    return path;
}

} // namespace

QString storedAttachmentPath(const Context& context, const QString& picked)
{
    const QString stored = withoutDrive(context, picked);
    if (textWidth(stored) > rent::atpath1.width)
        throw Refusal("附件路徑太長,無法存放:" + picked, Refusal::Tone::Stop);
    return stored;
}

QString attachmentFile(const Context& context, const QString& stored)
{
    const QString path = stored.trimmed();
    const QString onDrive = RentalSettings(context.settings).attachmentDrive() + u':' + path;
    if (const QString file = context.home.path(onDrive); QFileInfo(file).isFile())
        return file;
    // Picked outside every drive folder, on a system without drives.
    if (path.startsWith(u'/') && QFileInfo(path).isFile())
        return path;
    throw Refusal("附件" + onDrive + "不存在,無法開啟", Refusal::Tone::Stop);
}

} // namespace kevra
