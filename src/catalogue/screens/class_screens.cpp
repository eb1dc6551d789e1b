/*
 * Provides the screens that maintain the three levels of item classes. Middle and sub-classes are
 * entered as documents, a header with a grid of lines, and share ClassDocumentScreen, which lays
 * out the form and stores header and lines through a ClassDocument. Each derived screen supplies
 * its key, numbering and windows to the constructor and then calls setForm. From a line of a
 * middle-class document the user can open the sub-class screen, which receives the class as an
 * argument and finds or begins its document. The top classes need no document and are a plain code
 * table.
 */
#include "catalogue/rules/item_classes.h"
#include "catalogue/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr Cell SubClassCell{2, 3};

/// What the screens of the middle and of the sub classes have in common.
class ClassDocumentScreen : public RecordScreen {
protected:
    ClassDocumentScreen(const Opening& opening, const ClassDocument& document, const View& lines, RecordKind kind)
        : RecordScreen(opening, std::move(kind)), m_document(document), m_lines(addLines(lines))
    {
    }

    /// `level` and `upperLevel` begin the captions of the classes; `lineExtras` stand before the serial.
    void setForm(const QString& level, const QString& upperLevel, const Entry& upperClass, const QString& dateCaption,
                 const std::vector<Entry>& lineExtras = {})
    {
        // clang-format off
        const Form header{
            fgetkey("單號", m_document.number).mainKey().search("seek" + name()), br,
            upperClass, getkey(dateCaption, m_document.date).todayWhenEmpty(), br,
            shown(upperLevel + "名稱", m_document.upperName).by(m_document.upperCode, m_document.upperClass).span(2)};
        // The lines of both levels name their common fields alike.
        std::vector<Entry> columns{{"項次", mkindi::line_no}, {level + "代號", m_document.code},
                                   {level + "名稱", m_document.name}, {"備註", mkindi::rem}};
        // clang-format on
        columns.insert(columns.end(), lineExtras.begin(), lineExtras.end());
        // Added after the extras so that the serial stays the last column.
        columns.push_back(shown("序", mkindi::pkno));

        GridSpec lines = xbrowse(m_lines, columns).visibleRows(12).keyedBy(m_document.lineKeys());
        // Activating a line does the same as pressing the first extra's button. The sub-class
        // screen passes no extras, so there activating a line is given no action.
        if (!lineExtras.empty())
            lines.onActivate(lineExtras.front().options.pressed);
        setBody(Stack{Card(header), lines});
        jumpKey(Qt::Key_F7, m_document.date);
    }

private:
    // Gives a new document its date at once; todayWhenEmpty in the form covers a date that is
    // cleared later.
    void startNew() override { record().set(m_document.date, context().today()); }
    // Header and lines go to the document in one call, so neither is stored from here without the
    // other.
    Row store() override { return m_document.store(db(), record(), m_lines); }

    bool confirmDelete() override { return confirm(ConfirmDeleteRecord); }
    void reportFailedDelete(const QString& reason) override
    {
        msgbox(MessageKind::Information, "刪除不成功,請重刪!", reason);
    }
    void afterDelete(bool isDeleted) override
    {
        // Runs after a failed delete as well. That case has its own message in reportFailedDelete,
        // so only success is told here, but both leave the current key.
        if (isDeleted)
            inform("刪除成功!");
        goTo(Value());
    }

    // Kept by reference, so the document must outlive the screen. The derived screens pass shared
    // definitions, not local objects.
    const ClassDocument& m_document;
    Lines& m_lines;
};

class MiddleClassScreen : public ClassDocumentScreen {
public:
    explicit MiddleClassScreen(const Opening& opening)
        : ClassDocumentScreen(opening, middleClassDocument, views::mkindi_v,
                              {
                                  .title = "中類別建立系統",
                                  .key = mkind::mtno,
                                  .numbering = middleClassNumbering(opening.workspace.context().settings),
                                  .queryWindow = "mkindsfmt",
                                  .browseWindow = "lookmkindbrs",
                              })
    {
        // The star button stands before the serial on each line, and as the first extra it is also
        // what activating the line triggers.
        setForm("中類別", "大類別", fgetkey("大類別代號", mkind::kindno).lookup(kind::kindno).search("seekkind"),
                "存檔日期", {lineButton("*", "細類別", [this](const Row& line) { openSubClasses(line); })});
    }

private:
    void openSubClasses(const Row& line)
    {
        // Not while editing: the line may hold a middle class that is not stored yet, which the
        // sub-class screen would refuse. The first argument is left empty because that screen
        // reads the class from the second.
        if (!isEditing())
            ask("skind", {.arguments = {Value(), line[mkindi::mkindno]}, .cell = SubClassCell});
    }
};

/// Given a middle class as its second argument, it shows that class's document or starts one.
class SubClassScreen : public ClassDocumentScreen {
public:
    explicit SubClassScreen(const Opening& opening)
        : ClassDocumentScreen(opening, subClassDocument, views::skindi_v,
                              {
                                  .title = "細類別建立系統",
                                  .key = skind::sktno,
                                  .numbering = subClassNumbering(opening.workspace.context().settings),
                                  .queryWindow = "skindsfmt",
                                  .browseWindow = "lookskindbrs",
                              })
    {
        // A blank class passes, so the user can leave the box without choosing. A filled one must
        // be among the stored middle-class lines, or the user gets a refusal.
        const auto requireStored = [this](const Row& header) {
            if (!isBlank(header[skind::mkindno]) && !db().exists(mkindi::mkindno, header[skind::mkindno]))
                throw Refusal("無此資料");
        };
        setForm("細類別", "中類別", getkey("中類別代號", skind::mkindno).pick("lookmkindi").onLeave(requireStored),
                "建檔日期");
    }

private:
    void opened() override
    {
        RecordScreen::opened();
        // Without a second argument, as when the screen is opened on its own, it stays as the base
        // class opened it.
        const QString middleClass = argument(1).text();
        if (middleClass.isEmpty())
            return;
        // Takes one document only: if several belong to the class, the first that the query
        // returns is shown.
        if (const auto document = db().first(views::skind_v.query().where(skind::mkindno == middleClass))) {
            goTo((*document)[skind::sktno]);
        } else if (rights().allows(Right::New)) {
            // The new record has to be begun before the class is set, or the class would go into
            // the record shown until then. A user without the right to add records gets neither
            // and stays where the base class left off.
            beginNew();
            record().set(skind::mkindno, middleClass);
        }
    }
};

} // namespace

void registerClassScreens(Registry& registry)
{
    // clang-format off
    registry.add("kind", CodeTable{
        .title = "大類別建立系統",
        .view = &views::kind_v,
        .key = {kind::pkno},
        .columns = {{"項次", kind::line_no}, {"類別代號", kind::kindno}, getkey("類別名稱", kind::kindname).width(40),
                    shown("序", kind::pkno)},
        .required = kind::kindno,
        .notCopied = {kind::pkno},
        .beforeSave = giveTopClassSerials});
    // clang-format on
    registry.add<MiddleClassScreen>("mkind").modal();
    // openSubClasses asks for the screen by this name.
    registry.add<SubClassScreen>("skind").modal();
    registry.add("scr_mkind", screenAdjustment("調整視窗"));
    registry.add("scr_skind", screenAdjustment("調整視窗"));
}

} // namespace kevra
