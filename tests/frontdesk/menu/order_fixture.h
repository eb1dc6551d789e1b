#pragma once

#include "frontdesk/menu/menu_order.h"
#include "menu_host.h"
#include "support/engines.h"

#include <deque>
#include <memory>

namespace kevra {

/// The forms and devices of an ordering screen, as a test scripts them: each answers what it was given to answer
/// and keeps what it was asked.
class ScriptedForms : public OrderHost {
public:
    void inform(const QString& text) override { messages << text; }
    bool chooseSizeAndTaste(const ChoiceRequest& request, ChoiceTexts& texts) override
    {
        asked << "tsbomadd1";
        // Without a script the form answers false; the request is still noted in asked.
        return sizeAndTaste ? sizeAndTaste(request, texts) : false;
    }
    void chooseSetMeal(const ChoiceRequest& request, ChoiceTexts& texts) override
    {
        asked << "tsbomadd2";
        if (setMeal)
            setMeal(request, texts);
    }
    MenuAddOnAnswer chooseAddOn(const MenuAddOnOffer& offer) override
    {
        asked << "getitemg";
        offers.push_back(offer);
        return addOn;
    }
    void chooseCombination(std::vector<CombinationOffer>& offered) override
    {
        asked << "gettsmenui2";
        if (combination)
            combination(offered);
    }
    void editQuantity(int line) override { keyboardLines.push_back(line); }
    std::optional<Decimal> askQuantity(const Decimal&) override
    {
        asked << "qtyadd";
        // An exhausted queue answers like a queued nullopt: no quantity given. Answers are used up
        // in the order they were queued.
        if (quantities.empty())
            return std::nullopt;
        const auto answer = quantities.front();
        quantities.pop_front();
        return answer;
    }
    std::optional<FlavourChoice> chooseFlavours(const FlavourRequest&) override
    {
        asked << "flavorform";
        return flavours;
    }
    QString choosePromotion(const Rows& candidates) override
    {
        asked << "getpromo";
        // Keeps just the number of candidates, which is enough to tell how many promotions were
        // offered.
        promotionCandidates = int(candidates.size());
        return promotion;
    }
    Decimal readWeight(int) override
    {
        ++weightReads;
        return weight;
    }

    QStringList messages, asked;
    std::function<bool(const ChoiceRequest&, ChoiceTexts&)> sizeAndTaste;
    std::function<void(const ChoiceRequest&, ChoiceTexts&)> setMeal;
    MenuAddOnAnswer addOn;
    std::vector<MenuAddOnOffer> offers;
    std::function<void(std::vector<CombinationOffer>&)> combination;
    std::vector<int> keyboardLines;
    std::deque<std::optional<Decimal>> quantities;
    std::optional<FlavourChoice> flavours;
    QString promotion;
    int promotionCandidates = 0;
    Decimal weight;
    int weightReads = 0;
};

/// A menu database with goods and customers, an empty order and a station at a fixed time.
class OrderTest : public EngineTest {
protected:
    // Goods and customers need tables of their own beside the menu tables. The header gets a tax
    // rate of 5 and a tax kind before a test adds lines.
    OrderTest()
    {
        createMenuTables(db);
        db.createTable(goods::table);
        db.createTable(ctm::table);
        order.header.set(outp::taxrate, 5);
        order.taxKind = "三聯";
    }

    /// Monday 29 June 2026, 12:30.
    QDateTime now{QDate(2026, 6, 29), QTime(12, 30)};
    Database db{scratch.location()};
    MenuSettings settings;
    ScriptedForms forms;
    MenuOrder order;
    // Declared after db, settings and forms because it is built from them, and members are
    // initialised in order of declaration.
    MenuStation station{{&db, false}, settings, forms, [this] { return now; }};

    /// The second monitor's tables, in a database of their own as its program keeps them, which the station now
    /// writes to.
    Database& secondScreen()
    {
        // The scratch database must exist before the Database that opens its location, and it is
        // made for the same engine as the test's own.
        m_secondScreenData = std::make_unique<ScratchDatabase>(GetParam());
        m_secondScreen = std::make_unique<Database>(m_secondScreenData->location());
        m_secondScreen->createTable(scr2_datai::table);
        m_secondScreen->createTable(scr2_data::table);
        // Set last, once both tables exist; until a test calls this, the fixture gives the station
        // no second screen.
        station.secondScreen = m_secondScreen.get();
        return *m_secondScreen;
    }

    const Row& line(int index) const { return order.lines.rows.at(index); }
    QStringList names() const
    {
        QStringList shown;
        for (const Row& each : order.lines)
            shown << each[opitem::goodname2];
        return shown;
    }

private:
    std::unique_ptr<ScratchDatabase> m_secondScreenData;
    // Declared after the scratch data, so it is destroyed first and the connection goes before the
    // database under it.
    std::unique_ptr<Database> m_secondScreen;
};

} // namespace kevra
