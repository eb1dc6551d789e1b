/*
 * Keeps the address book, a tree of cities, districts and roads in one table where each place
 * names its parent's number in fatherno. Places edited in a grid are saved under one parent, with
 * free numbers for new ones. A whole book can also be replaced from a file, and that file can be
 * made from a postal-code list. The conversion works down the levels, because each level looks up
 * the numbers given to the one above.
 */
#include "maintenance/rules/address_book.h"

#include "platform/dbf_file.h"
#include "schema/tables.h"

namespace kevra {

namespace {

// In a converted book each level counts up from its own start: the first city is 100001, the first
// district 200001 and the first road 300001.
constexpr int FirstCity = 100'001;
constexpr int FirstDistrict = 200'001;
constexpr int FirstRoad = 300'001;
constexpr int LastNumber = 999'999;
constexpr QChar IdeographicSpace(0x3000);

namespace postal {
constexpr auto city = textField("city");
constexpr auto area = textField("area");
constexpr auto road = textField("road");
constexpr auto zipcode = textField("zipcode");
constexpr auto zip3a = textField("zip3a");
constexpr auto scoop = textField("scoop");
} // namespace postal

constexpr auto cityOfPlace = textField("city", 6);

// The import reads just these columns; the conversion writes them and the city besides.
std::vector<Column> bookFields()
{
    return {addr::serno, addr::fatherno, addr::name, addr::areano, addr::type, addr::scoop};
}

QSet<int> usedNumbers(Database& database)
{
    QSet<int> used;
    database.each(from(addr::table).select({addr::serno}), [&](Row&& row) { used << row[addr::serno].toInt(); });
    return used;
}

/// The first free number after `last`, so that a new place is listed behind its neighbours.
QString takeNumber(QSet<int>& used, int last)
{
    // The loop makes as many tries as there are numbers from FirstCity to LastNumber, so each is
    // looked at once before giving up. With last 200005 and 200006 in use the answer is 200007. A
    // last of 0 or 999999 starts at 100001.
    for (int tries = FirstCity, number = last; tries <= LastNumber; ++tries) {
        number = number >= FirstCity && number < LastNumber ? number + 1 : FirstCity;
        // The number is marked as used at once, so the next call with the same set cannot give it
        // out again.
        if (!used.contains(number))
            return QString::number(*used.insert(number));
    }
    throw Refusal("地址序號已用完", Refusal::Tone::Stop);
}

/// The places of the import file, level by level.
class Conversion {
public:
    void addCities(const Rows& list)
    {
        for (int number = FirstCity; const Row& first : firstOfEach(list, {postal::city}, {postal::zipcode})) {
            const Row& city = add(number++, {}, first[postal::city], first[postal::zip3a], first);
            // The key is read back from the new row rather than from the list, which is how
            // parent() notices a name that its field cut short.
            m_cities.try_emplace(city[addr::name], city[addr::serno]);
        }
    }

    void addDistricts(const Rows& list)
    {
        const std::vector<Column> pair{postal::city, postal::area};
        for (int number = FirstDistrict; const Row& first : firstOfEach(list, pair, pair)) {
            const QString city = parent(m_cities, first[postal::city], first);
            const Row& district = add(number++, city, first[postal::area], first[postal::zip3a], first);
            // Keyed by city and district together, as two cities may have districts of the same
            // name.
            m_districts.try_emplace({district[cityOfPlace], district[addr::name]}, district[addr::serno]);
        }
    }

    void addRoads(const Rows& list)
    {
        // Roads are not grouped: each record becomes a place of its own, numbered in the order of
        // the list.
        for (int number = FirstRoad; const Row& road : list) {
            const QString district = parent(m_districts, {road[postal::city], road[postal::area]}, road);
            // Overrides the type 0 that add() gives to every place, and strips the wide blanks
            // from scoop.
            add(number++, district, road[postal::road], road[postal::zipcode], road)
                .set(addr::type, "1")
                .set(addr::scoop, QString(road[postal::scoop]).remove(IdeographicSpace).trimmed());
        }
    }

    const Rows& places() const { return m_places; }

private:
    static Rows firstOfEach(const Rows& list, const std::vector<Column>& keys, const std::vector<Column>& order)
    {
        // Grouping with no columns to sum leaves one row for each distinct key.
        Rows rows = summedBy(list, keys, {});
        sortBy(rows, order);
        return rows;
    }

    /// A name that was too long for its field is not found again.
    template <class Key>
    static QString parent(const std::map<Key, QString>& numbers, const Key& key, const Row& listed)
    {
        const auto found = numbers.find(key);
        if (found == numbers.end())
            throw Refusal("錯誤\n\n名稱過長:" + listed[postal::city] + listed[postal::area], Refusal::Tone::Stop);
        return found->second;
    }

    Row& add(int number, const QString& parent, const QString& name, const QString& postalCode, const Row& listed)
    {
        const Row place(addr::table, {{addr::serno, number},
                                      {addr::fatherno, parent},
                                      {addr::name, name},
                                      {addr::areano, postalCode},
                                      {addr::type, "0"}});
        // The city is put on as an extra column for the district keys and the output file. Callers
        // finish with the returned row before the next add(), which may move the rows.
        return m_places.emplace_back(place).put(cityOfPlace, listed[postal::city]);
    }

    Rows m_places;
    std::map<QString, QString> m_cities;
    std::map<std::pair<QString, QString>, QString> m_districts;
};

} // namespace

Query placesUnder(const QString& parent)
{
    // The order by number also lets savePlaces() take the last row as the highest neighbour.
    return from(addr::table).where(addr::fatherno == parent).orderBy({addr::serno});
}

void savePlaces(Database& database, const QString& parent, const Rows& rows)
{
    database.transaction([&] {
        database.lock(addr::table);
        // Read once, before the loop: several new rows all search from the same last number, and
        // the growing set of used ones moves them on. Under a parent without places the blank row
        // makes the search start at 100001.
        const Rows neighbours = database.rows(placesUnder(parent));
        const Row last = neighbours.empty() ? Row(addr::table) : neighbours.back();
        QSet<int> used = usedNumbers(database);
        for (const Row& row : rows) {
            if (!row[tranmk])
                continue;
            // A row whose number is not stored counts as new and gets a fresh number in place of
            // its own.
            std::optional<Row> place =
                row[addr::serno].isEmpty() ? std::nullopt : database.find(addr::serno, row[addr::serno]);
            if (!place) {
                place = Row(addr::table, {{addr::serno, takeNumber(used, last[addr::serno].toInt())},
                                          {addr::fatherno, parent},
                                          {addr::type, last[addr::type]}});
            }
            // Only these three fields come from the grid, so an edit cannot change a place's
            // number, parent or type.
            database.save(place->copy(row, {addr::name, addr::areano, addr::scoop}));
        }
    });
}

void importAddresses(Database& database, const QString& file)
{
    // The file is read in full before the transaction, so one that cannot be read or has no rows
    // leaves the present book untouched.
    Rows places;
    for (const Row& record : readDbf(file, bookFields()))
        places.push_back(Row(addr::table).copy(record, bookFields()));
    if (places.empty())
        throw Refusal("所選擇的匯入檔沒有資料", Refusal::Tone::Stop);
    database.transaction([&] {
        database.lock(addr::table);
        // The empty condition removes every row; the imported ones bring their own numbers and
        // parents.
        database.remove(addr::table, {});
        database.insert(places);
    });
}

void convertPostalList(const QString& list, const QString& file)
{
    const Rows roads =
        readDbf(list, {postal::city, postal::area, postal::road, postal::zipcode, postal::zip3a, postal::scoop});
    Conversion conversion;
    // Cities, then districts, then roads: in another order parent() would find no number and
    // refuse the list.
    conversion.addCities(roads);
    conversion.addDistricts(roads);
    conversion.addRoads(roads);

    std::vector<Column> fields = bookFields();
    fields.push_back(cityOfPlace);
    writeDbf(file, fields, conversion.places());
}

} // namespace kevra
