/*
 * Two small dialogs that ask which pages to print, each with a function that opens it by name and
 * unpacks the answer. PageRangeChooser answers a text, either "ALL" or the typed range, and can be
 * cancelled. PageNumberChooser answers two numbers in its row, and each way out that it sets up
 * runs through closeRequested(), which puts them in order and answers.
 */
#include "framework/printing/page_choosers.h"

#include "framework/controls/input.h"
#include "framework/forms/dialog_keys.h"

#include <QLineEdit>

namespace kevra {

namespace {

constexpr auto Title = "列印頁數選擇視窗";
constexpr auto EnglishTitle = "Print pages to select";

enum Scope { AllPages = 1, SomePages };
constexpr auto ChosenScope = intField("Optiongroup1");
constexpr auto TypedRange = textField("Text1", 11);

constexpr auto FirstPage = intField("lnbegpageno", 4);
constexpr auto LastPage = intField("lnendpageno", 4);
// Stands in for the total when the caller does not know it, and is then also offered as the last
// page.
constexpr int AssumedPageCount = 100;

} // namespace

PageRangeChooser::PageRangeChooser(const Opening& opening) : Screen(opening)
{
    const auto wantsRange = [this] { return record()[ChosenScope] == SomePages; };
    // Copies wantsRange, because the button calls this long after the constructor's locals are
    // gone. The range is read from the edit box itself and not from the record.
    const auto confirmScope = [=, this] { answer({wantsRange() ? rangeBox().text().trimmed() : "ALL"}); };
    skipOpeningSteps();
    setWindowFlag(Qt::WindowCloseButtonHint);
    // The argument replaces only the English title; the Chinese one stays the same.
    setTitle(localized(Title, argument(0).isEmpty() ? EnglishTitle : argument(0).text()));
    setBody(Stack{
        Card(Stack{opkey({}, ChosenScope, {"全部", "頁數"}).initially(int(AllPages)).onChange([this] { offerRange(); }),
                   note("請輸入頁數範圍   [例: 1-20]"), getkey({}, TypedRange).width(14).enabledWhen(wantsRange)}),
        Strip{stretch, scmdbtn("確定列印", confirmScope).key('G').icon("dialog-ok-apply").named("Command1"),
              scmdbtn("取消列印", [this] { dismiss(); }).key('C').icon("dialog-cancel").named("Command2")}});
    rangeBox().setInputMask("00000-00000");
    bindDialogKeys(*this, "Command1", "Command2");
}

// The cast is to a reference, so an editor of another kind would throw std::bad_cast rather than
// give a null pointer.
QLineEdit& PageRangeChooser::rangeBox() const
{
    return dynamic_cast<QLineEdit&>(*input(TypedRange).editor());
}

// Runs at each change of scope but acts only on the choice of a range, so going back to all pages
// leaves the text alone.
void PageRangeChooser::offerRange()
{
    if (record()[ChosenScope] != SomePages)
        return;
    // The mask has five places before the dash, so four blanks and the 1 fill them and the dash
    // falls on the sixth. The text is then selected, so that typing replaces the suggestion.
    record().set(TypedRange, "    1-100");
    focusOn(TypedRange);
    rangeBox().selectAll();
}

std::optional<QString> getppage(Screen& screen, const QString& englishTitle)
{
    const auto choice = screen.ask("getppage", {.arguments = {englishTitle}});
    return choice ? std::optional(choice->key) : std::nullopt;
}

PageNumberChooser::PageNumberChooser(const Opening& opening) : Screen(opening)
{
    // An argument that is not a number falls back to the assumed count instead of turning into 0.
    const int total = argument(0).isNumber() ? argument(0).number().toInt() : AssumedPageCount;
    // Enter in the last box, Escape in either box and the OK button all share this hook, so none
    // of them is a cancel.
    const Hook finish = [this] { closeRequested(); };
    skipOpeningSteps();
    setWindowFlag(Qt::WindowCloseButtonHint);
    setTitle(localized(Title, EnglishTitle));
    setBody(Stack{
        Card(Strip{
            slabel(localized("總頁數:", "Total pages:") + QString::number(total)),
            getkey(localized("列印頁數:從", "Print page:From"), FirstPage).initially(1).onKey(Qt::Key_Escape, finish),
            getkey(localized(" 至", " to"), LastPage)
                .initially(total)
                .onKey(Qt::Key_Return, finish)
                .onKey(Qt::Key_Escape, finish)}),
        Strip{stretch, okButton(finish)}});
}

// Puts a reversed range right instead of refusing it: 20 to 5 is reported and answered as 5 to 20.
// Both numbers are read into locals first, so that setting one cannot disturb the other.
void PageNumberChooser::closeRequested()
{
    const int first = record()[FirstPage];
    const int last = record()[LastPage];
    if (last < first) {
        inform(localized("頁數起迄輸入錯誤,電腦自動調整為從%1 至 %2",
                         "page number input error,computer automatically replace from%1 to %2")
                   .arg(last, 5)
                   .arg(first, 5));
        record().set(FirstPage, last).set(LastPage, first);
    }
    answer({{}, record()});
}

PageRange getpageno(Screen& screen, std::optional<int> nTotpage)
{
    // value() throws when there is no answer, so this relies on PageNumberChooser answering even
    // when it is closed.
    const Row row = screen.ask("getpageno", {.arguments = {nTotpage.value_or(AssumedPageCount)}}).value().row;
    return {row[FirstPage], row[LastPage]};
}

} // namespace kevra
