/*
 * Imports serials from a text, CSV or spreadsheet file through a map of twenty slots, each naming
 * a field of the serial table. ImportScreen keeps the map in two row lists shown side by side and
 * passes the slot names, in slot order, to importSerials(). A double click on a name asks
 * StructurePick, which answers with a field of the table. The type, length and decimals of a slot
 * are derived from its name by describeSlot(), which has to run after each change of the name.
 */
#include "framework/forms/progress_window.h"
#include "framework/screens.h"
#include "serials/rules/serial_import.h"
#include "serials/screens/screens.h"

namespace kevra {

namespace {

// import() casts the chosen number straight to ImportFile, so the captions of the choice must keep
// the order of its values. OnFileChoice depends on OnFile in the same way.
constexpr auto FileKind = intField("lnFiletype", 1);
constexpr auto FileName = textField("lcFilename", 254);
constexpr auto OnFileChoice = intField("lnUpdtype", 1);

// A slot of the field map.
constexpr auto SlotNumber = intField("no", 2);
// StructurePick answers a blank of ten spaces, as many as this field is wide.
constexpr auto SlotName = textField("fldname", 10);
constexpr auto SlotType = textField("fldtype", 1);
constexpr auto SlotLength = intField("fldlen", 3);
constexpr auto SlotDecimals = intField("flddec", 2);

// Half the slots go to each grid, 1 to 10 and 11 to 20. The number should stay even: with 21 the
// second list would hold 11 rows while its grid shows 10.
constexpr int Slots = 20;

/// The slot's type, length and decimals follow its name; a blank name empties it.
void describeSlot(Row& slot)
{
    // Null for a name that is no field of the table; the type is then emptied and both numbers
    // become 0. Decimals are taken from number fields only.
    const Column* field = serialField(slot[SlotName]);
    slot.set(SlotType, field ? fieldType(*field) : QString())
        .set(SlotLength, field ? fieldLength(*field) : 0)
        .set(SlotDecimals, field && field->type == Type::Number ? field->decimals : 0);
}

class ImportScreen : public Screen {
public:
    explicit ImportScreen(const Opening& opening) : Screen(opening)
    {
        setTitle("序號資料匯入處理系統");
        setMode(Mode::Edit);
        // The lists are filled before setBody() builds the grids on them.
        for (int number = 1; number <= Slots; ++number) {
            Row slot{
                {SlotNumber, number}, {SlotName, QString()}, {SlotType, QString()}, {SlotLength, 0}, {SlotDecimals, 0}};
            (number <= Slots / 2 ? m_first : m_second).push_back(std::move(slot));
        }
        // Slot 1 is given to the serial number, and slotGrid() keeps its name from being edited.
        // Nobody leaves that cell after this assignment, so describeSlot() is called by hand.
        m_first.front().set(SlotName, QString::fromLatin1(pdsn::sno.name));
        describeSlot(m_first.front());
        // clang-format off
        const Form choices{
            opkey("標準型態", FileKind, {"TXT", "CSV", "XLS"}), br,
            getkey("匯入檔案名稱", FileName).keepCase().width(40)
                .fileButton("請選擇欲匯入之資料檔", localized("所有檔案 (*)", "All files (*)")).span(2), br,
            opkey("重新更新方式", OnFileChoice, {"忽略", "取代"})};
        // clang-format on
        setBody(Stack{Card(choices), Strip{slotGrid(m_first), slotGrid(m_second)},
                      Strip{stretch, scmdbtn("匯入", [this] { import(); }).key('I').icon("document-import"),
                            scmdbtn({}, [this] { dismiss(); }).tip("離開").icon("window-close").skipsChecks()}});
    }

private:
    void opened() override
    {
        // The defaults are set before the base opens the window. The path is filled in only where
        // the record holds none.
        record().put(FileKind, int(ImportFile::Text)).put(OnFileChoice, int(OnFile::Replace));
        if (isBlank(record()[FileName]))
            record().put(FileName, "C:\\TEMP\\");
        Screen::opened();
    }

    GridSpec slotGrid(Rows& slots)
    {
        const auto notFirst = [](const Row& slot) { return slot[SlotNumber] != 1; };
        // clang-format off
        return xbrowse(slots, {
            shown("項次", SlotNumber).width(3),
            getkey("欄位名稱", SlotName).width(12).enabledWhen(notFirst)
                .onDoubleClick([](Screen& screen, Row& slot) {
                    // Cancelling the pick empties the slot, just as a blank answer does. The
                    // derived columns are updated here at once, without waiting for the cell to be
                    // left.
                    const std::optional<Choice> picked = screen.ask("lookstrupdsn");
                    slot.set(SlotName, picked ? picked->key : QString());
                    describeSlot(slot);
                })
                .check([](const Row& slot) {
                    // A blank name passes, so slots may stay unused; a name that matches no field
                    // is refused.
                    if (!isBlank(slot[SlotName]) && !serialField(slot[SlotName]))
                        throw Refusal("資料無此欄位，請重新輸入");
                    return true;
                })
                .onLeave(describeSlot),
            shown("型別", SlotType).width(3), shown("長度", SlotLength).width(4),
            shown("小數", SlotDecimals).width(4)})
            .visibleRows(Slots / 2);
        // clang-format on
    }

    void import()
    {
        // Blank names are kept too, so that the position tells the slot: names[0] is slot 1 and
        // names[10] is slot 11, the first of the second list.
        QStringList names;
        for (const Rows* slots : {&m_first, &m_second}) {
            for (const Row& slot : *slots)
                names << slot[SlotName];
        }
        {
            // The inner block ends the progress window before the closing message appears. An
            // exception from the import ends it as well and skips that message.
            ProgressWindow progress(*this, "已停止匯入,未匯入任何資料");
            importSerials(context(),
                          {.path = record()[FileName],
                           .kind = ImportFile(record()[FileKind]),
                           .onFile = OnFile(record()[OnFileChoice]),
                           .slots = names},
                          progress.progress());
        }
        inform("更新完成");
    }

    Rows m_first;
    Rows m_second;
};

/// The fields of the serial table, of which one is picked by name; cancelling answers a blank.
class StructurePick : public Screen {
public:
    explicit StructurePick(const Opening& opening) : Screen(opening)
    {
        setTitle("資料結構資料瀏覽視窗");
        // The upper-case label is what the slot receives as its name and what serialField() then
        // looks up. Type, length and decimals come by the same rules as in describeSlot().
        for (const Column* field : pdsn::table.columns) {
            m_fields.push_back(Row{{SlotName, field->label().toUpper()},
                                   {SlotType, fieldType(*field)},
                                   {SlotLength, fieldLength(*field)},
                                   {SlotDecimals, field->type == Type::Number ? field->decimals : 0}});
        }
        const auto pickCurrent = [this] { answerCurrent(); };
        const auto pickLine = [this](const Row& field) { answer({.key = field[SlotName]}); };
        // clang-format off
        setBody(Stack{
            xbrowse(m_fields, {shown("欄  位  名  稱", SlotName).width(14), shown("欄位型態", SlotType),
                               shown("欄位長度", SlotLength), shown("小數位數", SlotDecimals)})
                .visibleRows(14).onActivate(pickLine),
            okCancel(pickCurrent, [this] { answer({.key = QString(10, u' ')}); })});
        // clang-format on
    }

private:
    // OK answers with the line the grid stands on. The grid is found among the window's controls,
    // which works because there is just one; with several, the last would decide.
    void answerCurrent()
    {
        const Row* current = nullptr;
        for (Control* control : controls()) {
            if (const auto* list = dynamic_cast<Grid*>(control))
                current = list->current();
        }
        // Without a current line OK gives the same blank as Cancel, which empties the slot.
        answer({.key = current ? (*current)[SlotName] : QString(10, u' ')});
    }

    Rows m_fields;
};

} // namespace

void registerImportScreen(Registry& registry)
{
    registry.add<ImportScreen>("pdsnin").modal();
    // slotGrid() asks for this window by this name.
    registry.add<StructurePick>("lookstrupdsn");
}

} // namespace kevra
