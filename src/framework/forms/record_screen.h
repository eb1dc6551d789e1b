#pragma once

#include "framework/forms/commands.h"
#include "framework/forms/record_pointer.h"
#include "framework/forms/screen.h"
#include "shell/numbering.h"
#include "store/table_copy.h"

#include <list>

namespace kevra {

/// What a master or document screen keeps, and the windows around it. A button whose window is not named is left out.
struct RecordKind {
    QString title;
    /// The main key; its table is the screen's, and the pointer moves in its order.
    Column key;
    std::optional<Numbering> numbering;
    /// The date that a period's number follows.
    std::optional<Column> numberDate;
    /// Answers a key.
    QString queryWindow;
    /// Answers a key or a row.
    QString browseWindow;
    /// Is given the key.
    QString printWindow;
    QString helpTopic;
    /// Empty where a blank key may be stored.
    QString blankKeyMessage = "編號不可為空白,故不可存檔";
    /// False where two records may have the same key.
    bool hasUniqueKey = true;
    /// The posting rule claims a new record's key in the save's transaction, so the screen need not ask as well.
    bool storeClaimsKey = false;
    /// Narrows the rows.
    Expr filter;
    /// Instead of the record that followed the deleted one.
    bool showsLastAfterDelete = false;
    /// Instead of the first record, when a search answers a key that none has (a blank one included).
    bool showsLastWhenNotFound = false;
    /// A cancelled browse list answers a blank key, as one that was chosen, rather than leaving the record in view.
    bool browseAnswersBlankOnCancel = false;
    /// The order that the pointer moves in until a search turns it to the key's; the key's where none.
    std::optional<Column> openingOrder;
};

/// One record at a time under the command bar and the record pointer; with addLines(), a document.
/// It opens on the key given as its first argument, else on the first record.
class RecordScreen : public Screen {
public:
    Lines& lines(const Table& table) override;
    bool takesMainKey() const override;

protected:
    RecordScreen(const Opening& opening, RecordKind kind);

    /// Lines that follow the record, and are saved and deleted with it.
    Lines& addLines(const View& view);
    /// Puts the bars above the body; `extra` stands between the pointer and the help buttons.
    void setBody(const Item& body, const BarParts& extra = {});

    bool hasRecord() const { return !record().isNew(); }
    QString key() const { return record().value(m_kind.key).text(); }
    /// To the first record when there is none with that key.
    void goTo(const Value& key);
    /// Reads the record and its lines anew, after something other than Save has changed them.
    void reload();

    // The commands, for a screen that starts one itself or replaces one.
    void beginNew();
    void beginEdit();
    void save();
    void undo();
    virtual void search();
    virtual void browse();
    virtual void print();

    /// Gives a new record its defaults. The number is shown afterwards.
    virtual void startNew() {}
    /// May throw Refusal.
    virtual void startEdit() {}
    /// Another record, or the same one anew, is on the screen.
    virtual void recordLoaded() {}

    /// Checks and last touches, before a number is taken. Refusal keeps the entry; so does returning false.
    virtual bool prepareSave() { return true; }
    /// Inside the transaction, which may run again: write copies, and answer the stored header. By default the record
    /// and all lines, which are given its key. Refusal keeps the entry; any other failure discards it.
    virtual Row store();
    /// A save that may take seconds, as one of thousands of lines, shows a progress window over its whole
    /// transaction, so that its undoing is told too; 停止 there refuses with what this answers. Blank for a quick save.
    virtual QString longSaveStopped() const { return {}; }
    /// For store() to tell that window how far it is; empty for a quick save.
    const Progress& saveProgress() const { return m_saveProgress; }
    /// After the commit: whether to go on with another New, or the same Edit.
    virtual bool continuesAfterSave(bool wasNew);
    /// `code` has a "0" for the header or the lines that failed.
    virtual void reportFailedSave(const QString& code, const QString& reason);

    /// May throw Refusal.
    virtual bool confirmDelete();
    /// Inside the transaction. By default the record and all its stored lines.
    virtual void erase();
    virtual void reportFailedDelete(const QString& reason);
    /// The screen is browsing again, whether the record went, the user declined or the delete failed.
    virtual void afterDelete(bool /*isDeleted*/) {}

    void opened() override;
    void closeRequested() override;
    void inputLeft(const Column& field) override;

private:
    struct LineView {
        const View* view;
        Lines lines;
    };

    BarParts commandBar();
    void addPointer(BarParts& bar);
    void remove();
    void display(const std::optional<Row>& row);
    void browseAt(const std::optional<Row>& row);
    bool numbersItself() const;
    QDate numberDate() const;
    void peekNumber();
    QString resultCode(const StoreError& error) const;

    RecordKind m_kind;
    const Cursor& cursor() const { return m_pointer.cursor(); }

    RecordPointer m_pointer;
    Progress m_saveProgress;
    std::list<LineView> m_lineViews;
};

} // namespace kevra
