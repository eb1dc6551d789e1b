/*
 * Shows the six attachment paths of a rental contract, each with a button to choose a file and one
 * to open it. The window works on the record of the screen that opened it, so a chosen path lands
 * in that contract's record and this code does no saving of its own.
 */
#include "framework/dialogs/file_dialog.h"
#include "framework/screens.h"
#include "platform/desktop.h"
#include "rental/rules/attachments.h"
#include "rental/screens/screens.h"

namespace kevra {

namespace {

constexpr std::pair<const char*, Field<QString>> Slots[] = {{"附件(一)", rent::atpath1}, {"附件(二)", rent::atpath2},
                                                            {"附件(三)", rent::atpath3}, {"附件(四)", rent::atpath4},
                                                            {"附件(五)", rent::atpath5}, {"附件(六)", rent::atpath6}};

class AttachmentWindow : public Screen {
public:
    explicit AttachmentWindow(const Opening& opening) : Screen(opening)
    {
        shareOpenersRecord();
        setTitle("附件新增瀏覽視窗");
        Items rows;
        for (const auto& [caption, field] : Slots)
            rows.insert(rows.end(), {slotRow(caption, field), br});
        setBody(Stack{Card(Form(rows)),
                      Strip{stretch, scmdbtn("離開", [this] { dismiss(); }).key('C').icon("window-close")}});
    }

private:
    Item slotRow(const QString& caption, const Field<QString>& field)
    {
        const auto pickIt = [this, field] { pickFile(field); };
        // The path is read from the record at the click, so a file picked a moment ago is the one
        // opened.
        const auto openIt = [this, field] { openWithDesktop(attachmentFile(context(), record()[field])); };
        return Strip{getkey(caption, field).span(2),
                     scmdbtn("瀏覽", pickIt).named("pick_" + field.label()).whileEditing(),
                     scmdbtn("開啟", openIt).named("open_" + field.label())};
    }

    void pickFile(const Field<QString>& field)
    {
        // An empty answer means no file was chosen, and the field keeps its earlier path.
        if (const QString path = askForFile(this, {ChooseFileToImport}); !path.isEmpty())
            record().set(field, storedAttachmentPath(context(), path));
    }
};

} // namespace

void registerAttachmentWindow(Registry& registry)
{
    registry.add<AttachmentWindow>("atpath").childOf("rent");
}

} // namespace kevra
