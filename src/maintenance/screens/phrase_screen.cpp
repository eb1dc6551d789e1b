#include "framework/screens.h"
#include "maintenance/screens/screens.h"

namespace kevra {

namespace {

constexpr LineKeys PhraseKeys{phrase::pkno, phmst::imaxno};

class PhraseScreen : public RecordScreen {
public:
    explicit PhraseScreen(const Opening& opening)
        : RecordScreen(opening, {
                                    .title = "片語資料建立系統",
                                    .key = phmst::phmstno,
                                    .blankKeyMessage = "標題不可為空白,故不可存檔",
                                })
    {
        // clang-format off
        setBody(Stack{
            Card(Form{fgetkey("標題", phmst::phmstno).mainKey().keepCase().width(30).note("{(共用片語)為保留字}"),
                      getkey("建檔日期", phmst::datadate).todayWhenEmpty()}),
            xbrowse(m_phrases, {{"片   語  內  容", phrase::phrasename}, {"說明/代號", phrase::phraseno},
                                shown("序  號", phrase::pkno)})
                .keyedBy(PhraseKeys).visibleRows(14)});
        // clang-format on
        button("showbtn").command().visible(false);
    }

private:
    void startNew() override { record().set(phmst::datadate, context().today()); }

    bool prepareSave() override
    {
        m_phrases.removeIf([](const Row& line) { return isBlank(line[phrase::phrasename]); });
        PhraseKeys.handOut(record(), m_phrases);
        grid().setCurrent(0);
        return true;
    }

    Lines& m_phrases = addLines(views::phrase_v);
};

} // namespace

void registerPhrases(Registry& registry)
{
    registry.add<PhraseScreen>("phrase");
    registry.add("seekphra", Pick{.title = "片語選擇視窗",
                                  .columns = {{"片  語  內  容", phrase::phrasename}, {"代號", phrase::phraseno}},
                                  .rows = views::phrase_sv.query()});
}

} // namespace kevra
