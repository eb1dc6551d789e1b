/*
 * Shows one level of a tree of places in a grid and writes the edited level back to the store. A
 * pick from the "seekcity1" window puts a name into a box and keeps that place's row number beside
 * it; loading works from the kept numbers and not from the names. The loaded parent is remembered
 * separately, so that new lines and the save go with the rows in the grid even after another place
 * has been picked. Saving becomes possible once a load has found rows, and ends with a successful
 * save.
 */
#include "framework/screens.h"
#include "maintenance/rules/address_book.h"
#include "maintenance/screens/screens.h"

namespace kevra {

namespace {

// Both boxes are built on the same name column, so each needs a label of its own to have a
// separate place in the screen's record.
constexpr auto CityName = addr::name.as("city");
constexpr auto DistrictName = addr::name.as("district");

// The three cases told to the user here are the ones load() settles by its choice of parent, so
// the text and that choice have to change together.
constexpr char Explanation[] =
    "代入資料說明：1.當[縣市][鄉鎮市區]空白,則代入[縣市]。\n"
    "　　　　　　　2.當[縣市]有輸入,而[鄉鎮市區]空白,則代入此[縣市]項下的[鄉鎮市區]。\n"
    "　　　　　　　3.當[縣市]及[鄉鎮市區]皆有輸入,則代入此[縣市]及[鄉鎮市區]項下的[路村街]。";

class AddressBookScreen : public Screen {
public:
    explicit AddressBookScreen(const Opening& opening) : Screen(opening)
    {
        setTitle("全省地址維護處理");
        // clang-format off
        setBody(Stack{
            Card(Stack{Strip{placeBox("縣  市", CityName, [this] { pickCity(); }),
                             placeBox("鄉鎮市區", DistrictName, [this] { pickDistrict(); }),
                             scmdbtn("代入資料", [this] { load(); }).icon("go-down")},
                       note(Explanation)}),
            xbrowse(m_places, {shown("序號", addr::serno).width(8), shown("上層代號", addr::fatherno), {"名稱", addr::name},
                               {"區域號碼", addr::areano}, chkbox("更新", tranmk).width(4), getkey("備註", addr::scoop).width(44)})
                .notCopied({addr::serno}).onNewLine([this](Row& line) { startPlace(line); }).visibleRows(14),
            Strip{scmdbtn("匯入地址", [this] { importBook(); }).icon("document-import"),
                  scmdbtn("地址轉檔", [this] { ask("addrtran2"); }).icon("document-export"),
                  stretch,
                  scmdbtn("存檔", [this] { save(); }).named("savebtn").icon("document-save").enabledWhen([this] { return m_canSave; }),
                  scmdbtn("離開", [this] { dismiss(); }).icon("application-exit").skipsChecks()}});
        // clang-format on
    }

private:
    // Double-click runs the given pick. Any change runs dropClearedChoices(), because a box
    // emptied by hand would otherwise leave the row number of the earlier pick in force.
    Entry placeBox(const QString& caption, const Column& field, Hook pick)
    {
        return getkey(caption, field).tip("按滑鼠二下可瀏覽資料").onDoubleClick(pick).onChange([this] {
            dropClearedChoices();
        });
    }

    // Works from the names as they stand in the record: a blank name drops its number, and a name
    // that is not blank leaves the number alone.
    void dropClearedChoices()
    {
        if (isBlank(record()[CityName]))
            m_city.clear();
        if (isBlank(record()[DistrictName]))
            m_district.clear();
    }

    // Offers the places under a parent and takes over the name and the row number of the chosen
    // one. When the window gives no choice, or a choice without a row number, it returns false and
    // leaves both the box and the number as they were.
    bool pickPlace(const QString& parent, const Field<QString>& box, QString& choice)
    {
        const std::optional<Choice> picked = ask("seekcity1", {.rows = placesUnder(parent)});
        if (!picked || !picked->row.has(addr::serno))
            return false;
        record().set(box, picked->row[addr::name]);
        choice = picked->row[addr::serno];
        return true;
    }

    // An empty parent asks for the top level of the tree. After a successful pick the district has
    // to go, both name and number, since it belonged to the city chosen before and load() would
    // prefer its number to the new city's.
    void pickCity()
    {
        if (!pickPlace({}, CityName, m_city))
            return;
        record().set(DistrictName, {});
        m_district.clear();
        focusOn(DistrictName);
    }

    void pickDistrict() { pickPlace(m_city, DistrictName, m_district); }
    // A new line hangs under the parent whose rows are in the grid, not under the latest pick, and
    // starts with its update mark off like the loaded ones.
    void startPlace(Row& line) const { line.set(addr::fatherno, m_loadedParent).put(tranmk, false); }

    void load()
    {
        // The deepest choice wins. With no picks the parent is empty and the top level is loaded;
        // with city 5 alone, the places under 5; with city 5 and district 12, the places under 12.
        const QString parent = m_district.isEmpty() ? m_city : m_district;
        m_places.rows = db().rows(placesUnder(parent));
        // Set together with the rows, because startPlace() and save() take it as the parent of
        // what the grid holds.
        m_loadedParent = parent;
        for (Row& place : m_places)
            place.put(tranmk, false);
        grid().setCurrent(0);
        // A load can raise this flag but not lower it; save() does that.
        m_canSave |= !m_places.empty();
        if (m_places.empty()) {
            warn("無此期間資料");
            focusOn(CityName);
        }
    }

    void save()
    {
        status("存檔中,請稍候!!!!");
        try {
            savePlaces(db(), m_loadedParent, m_places.rows);
        } catch (const StoreError& error) {
            // After a store error the rows and the save flag stay as they are, so the user can
            // press save again without typing anything anew.
            failed(MessageKind::Information, "存檔不成功,請重存!", error);
            return grid().setCurrent(0);
        }
        m_canSave = false;
        if (confirm("存檔完成,是否繼續"))
            m_places.rows.clear();
        else
            dismiss();
    }

    void importBook()
    {
        // The import window answers after its import has run. This screen then closes; without an
        // answer it stays open with its rows.
        if (ask("addrtran"))
            dismiss();
    }

    Lines m_places{addr::table};
    // Row numbers; only a pick sets them.
    QString m_city;
    QString m_district;
    // Parent of the rows now in the grid; it changes with a load, not with a pick.
    QString m_loadedParent;
    bool m_canSave = false;
};

} // namespace

void registerAddressBook(Registry& registry)
{
    registry.add<AddressBookScreen>("addredit");
}

} // namespace kevra
