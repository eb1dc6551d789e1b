#pragma once

#include "base/decimal.h"
#include "store/database.h"

#include <QDateTime>
#include <QRectF>

#include <functional>
#include <map>
#include <optional>

namespace kevra {

// The states of a table, as its row keeps them.
inline constexpr char Reserved[] = "保留中";
inline constexpr char Dining[] = "用餐中";
inline constexpr char AwaitingCheckout[] = "待結帳";
inline constexpr char Paid[] = "已結帳";

/// The host's current command.
enum class TableCommand {
    Order = 0,
    Clear = 1,
    Reserve = 2,
    ChangeTable = 3,
    Split = 4,
    Merge = 5,
    MergeForCheckout = 6
};

/// The frame of a button's touch area.
enum class TableFrame { None, Layout, Selected, Merged };

/// Which of the host's colours a table takes.
enum class TableColour { Own, Empty, Reserved, Dining, Paid, Combined };

/// What a table button shows, drawn from its row.
struct TableFace {
    QString state;
    QString startTime; ///< hh:mm, blank while free
    QString diners;    ///< "4人", and the amount where it is shown
    TableColour colour = TableColour::Empty;
    qint64 ownColour = 0;
    bool printed = false;
    /// The dining time so far as a part of the table's whole dining time; nothing while there is none to measure.
    std::optional<Decimal> timeUsed;
    bool firstWarning = false;
    bool secondWarning = false;
};

/// A table of the map as the host shows it. The map's rules change these; the host draws them.
struct TableButton {
    int key = 0;       ///< `ppkno`
    QString number;    ///< `pnowtableno`
    QString mainTable; ///< `pbtrem` of the quick map: the table it is merged into
    int bind = 0;      ///< 0 alone, 1 merged, 2 split
    bool layoutEditing = false;
    TableFrame frame = TableFrame::None;
    TableFace face;
    QString name; ///< number and name, as the label shows them
    QString fontText;
    int shape = 0; ///< curvature
    QRectF place;
    bool compact = false; ///< only the number and the start time
};

/// The host's own settings for its table map. They mean other things than the system's settings of the same
/// positions, so the host supplies them.
struct TableMapOptions {
    bool stationIsMachine = false;   ///< else the run id is the station
    bool secondScreen = false;       ///< start the second-screen program after an order
    QString secondScreenProgram;     ///< its full path
    Decimal surchargePercent;        ///< added to the amount shown of an unpaid table
    bool staffByWindow = true;       ///< confirm the staff in a window, else by the login's staff number
    bool staffWindowIsClass2 = true; ///< which window
    bool showsAmount = false;        ///< after the diners
    bool compactSplitLabels = false; ///< on the buttons a split draws
    int firstWarningPercent = 0;     ///< of the dining time; 0 is 80
    int secondWarningPercent = 0;    ///< 0 is none
    int amountDecimals = 0;
    bool english = false;  ///< the quick map's messages
    bool orderLock = true; ///< the quick map's lock
};

/// What the order screen is opened with: menu pad and bar 5 and 1, then these.
struct OrderOpening {
    QString table;
    QString time; ///< hh:mm
    QString area;
    QString staff;
    bool addMode = false;
};

/// A staff member as the confirmation window answers; blank when not confirmed.
struct StaffAnswer {
    QString staff;
    QString shift;
};

/// The table map around the buttons: its messages, windows, refresh timer, buttons and command state.
class TableMapHost {
public:
    virtual ~TableMapHost() = default;

    /// A message as the Parts quote it, its kind letter first; true for Yes.
    virtual bool message(const QString& text) = 0;
    virtual StaffAnswer confirmStaff(bool class2) = 0;
    /// Modal: returns when the order screen closes.
    virtual void openOrder(const OrderOpening& opening) = 0;
    /// The split window over the parent; false when the user gives up, else the parts it laid out.
    virtual std::optional<Rows> splitWindow(const QString& table, const QString& area, int key) = 0;
    virtual bool startProgram(const QString& path) = 0;
    virtual void stopRefresh() = 0;
    virtual void startRefresh() = 0;

    /// The button of that key on the map, if any.
    virtual TableButton* button(int key) = 0;
    virtual TableButton& addButton(int key) = 0;
    virtual void removeButton(int key) = 0;
};

/// The command state that the host keeps between touches.
struct TableMapState {
    TableCommand command = TableCommand::Order;
    QString area;
    QString login; ///< the user logged in
    QString shift; ///< the current work shift
    bool addMode = false;
    bool lockProcessing = false; ///< "鎖定處理"
    int selectedInLayout = 0;
    bool layoutMoving = false; ///< resizing or moving: a touch selects nothing
    // Change table: the source.
    int sourceKey = 0;
    QString sourceOrder, sourceTable;
    /// Clear, reserve and merge gather keys.
    QList<int> picked;
    // The main table of a merge.
    QString mergeMain;
    int mergeMainKey = 0;
    /// The layout boxes after a selection in layout editing.
    std::optional<Row> layout;
};

/// Where the map's tables are: the host's own, or those on the database server.
struct TableData {
    Database* database = nullptr;
    bool remote = false;
};

/// Whole minutes from the start time to now. A start later in the day than now began yesterday.
int dinedMinutes(const QString& startTime, const QDateTime& now);
/// The part of the dining time used, cut to four decimals; nothing without a dining time.
std::optional<Decimal> timeUsed(int minutes, int diningTime);

/// The shared touch of both table maps: the paid refusal, layout selection, and the order, clear and change-table
/// commands. The two maps keep their tables differently; each says how.
class TableMap {
public:
    TableMap(TableData data, TableMapOptions options, TableMapHost& host, TableMapState& state,
             std::function<QDateTime()> clock);
    virtual ~TableMap() = default;

    /// A touch of the button; false when it refused a paid table or a server read failed.
    bool touch(TableButton& button);
    /// Draws the button from its row.
    virtual void draw(TableButton& button) = 0;

    /// This station, as the order lock names it.
    QString station() const;
    /// The machine name, the account name and the remote-desktop test: the platform's unless a test sets them.
    std::function<QString()> machineName, accountName;
    std::function<bool()> remoteDesktop;
    /// This program run's id.
    std::function<QString()> runId = [] { return QString(); };

protected:
    virtual bool order(TableButton& button) = 0;
    virtual bool otherCommand(TableButton& button);
    virtual void selectInLayout(TableButton&) {}
    /// Why the button can be neither the source nor the target of a change of table; nothing when it can.
    virtual std::optional<QString> sourceRefusal(const TableButton& button) = 0;
    virtual std::optional<QString> targetRefusal(const TableButton& button) = 0;
    /// Moves the table values from the source to the target; inside the change's transaction.
    virtual void moveTable(int sourceKey, const QString& source, const TableButton& target) = 0;
    virtual void clearMovedSource(TableButton& source) = 0;
    virtual void selectMergedTables(const TableButton&) {}

    QString text(const char* chinese, const char* english) const;
    Database& db() const { return *m_data.database; }
    /// Back to ordering, the refresh running again; the source of a change of table is forgotten unless kept.
    void endCommand(bool keepSource = false);
    bool readFailed(const std::function<void()>& read);
    /// Opens the order screen and waits for it.
    void orderAt(const OrderOpening& opening);
    void clearSelection(TableButton& button);
    void changeTable(TableButton& button);

    TableData m_data;
    TableMapOptions m_options;
    TableMapHost& m_host;
    TableMapState& m_state;
    std::function<QDateTime()> m_clock;
};

/// The map of 25 slots a row per area.
class QuickTableMap : public TableMap {
public:
    using TableMap::TableMap;
    void draw(TableButton& button) override;

private:
    bool order(TableButton& button) override;
    std::optional<QString> sourceRefusal(const TableButton& button) override;
    std::optional<QString> targetRefusal(const TableButton& button) override;
    void moveTable(int sourceKey, const QString& source, const TableButton& target) override;
    void clearMovedSource(TableButton& source) override;
    QString dining() const;
    std::optional<Row> areaRow(const QString& area);
    int slotOf(const Row& area, const QString& number) const;
};

/// The map of a row per table, with merged and split tables.
class RestaurantTableMap : public TableMap {
public:
    /// Its messages are in Chinese alone.
    RestaurantTableMap(TableData data, TableMapOptions options, TableMapHost& host, TableMapState& state,
                       std::function<QDateTime()> clock);
    void draw(TableButton& button) override;

    /// The second-screen program is started when it is not running.
    void startSecondScreen();

private:
    bool order(TableButton& button) override;
    bool otherCommand(TableButton& button) override;
    void selectInLayout(TableButton& button) override;
    std::optional<QString> sourceRefusal(const TableButton& button) override;
    std::optional<QString> targetRefusal(const TableButton& button) override;
    void moveTable(int sourceKey, const QString& source, const TableButton& target) override;
    void clearMovedSource(TableButton& source) override;
    void selectMergedTables(const TableButton& button) override;

    void merge(TableButton& button);
    void split(TableButton& button);
    void undoSplit(TableButton& button, const Row& parent);
    void splitDraw(TableButton& button, const Row& row, const Row& parent, const Row& work);
    /// Steps 2 to 5 of a drawing: state, start time, diners, print mark and colour.
    void drawState(TableFace& face, const Row& row) const;
    void drawTime(TableFace& face, const QString& startTime, int diningTime) const;
    std::optional<Row> tableRow(const QString& number);
    Expr inArea() const;
};

} // namespace kevra
