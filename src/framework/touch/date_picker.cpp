/*
 * Two touch screens for finding a date: a month of day keys and a list of years, which the first
 * opens through ask(). The month screen works from three dates: the one it was given, which
 * cancelling answers, the chosen one, and the first day of the month in view. Turning the month
 * moves the view alone, while choosing a day may move both. Either way showMonth() redraws the
 * fields and keys, so a change to these dates has to end there.
 */
#include "framework/touch/date_picker.h"

#include "framework/controls/input.h"
#include "framework/forms/theme.h"
#include "framework/touch/touch_key.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QShortcut>

namespace kevra {

namespace {

constexpr QColor TodayFill{0xff, 0xe0, 0x8a};
constexpr int ShownYears = 100;

} // namespace

// Qt counts Monday as 1 and Sunday as 7, so the remainder puts Sunday first. 1 May 2024, a
// Wednesday, is 3 + 1 = cell 4, and 31 May is cell 34. The highest result is 6 + 31 = 37, within
// the 42 keys.
int DatePicker::cellOf(QDate day)
{
    const int firstWeekday = QDate(day.year(), day.month(), 1).dayOfWeek() % 7; // Sunday is 0
    return firstWeekday + day.day();
}

DatePicker::DatePicker(const Opening& opening) : Screen(opening, Keyboard::Touch)
{
    skipOpeningSteps();
    context().refreshToday();
    setTitle(localized("萬年曆", "Calendar"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    m_given = argument(0).date();
    m_chosen = m_given.isValid() ? m_given : context().today();

    auto* days = new QWidget;
    auto* grid = new QGridLayout(days);
    grid->setSpacing(4);
    for (int weekday = 0; const char* name : {"日", "一", "二", "三", "四", "五", "六"}) {
        auto* heading = new QLabel(name);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, weekday++);
    }
    for (int cell = 0; cell < int(m_days.size()); ++cell) {
        m_days[cell] = new TouchKey({}, [this, cell] {
            // The index counts from 0 and cellOf() from 1. With May 2024 in view, index 3 gives 3
            // + 1 - 4 = 0 days after 1 May. A key before or after the month works out a
            // neighbour's date, which the test of the month drops; the keys span six weeks, so the
            // year needs no test.
            const QDate day = m_shown.addDays(cell + 1 - cellOf(m_shown));
            if (day.month() == m_shown.month())
                choose(day);
        });
        m_days[cell]->setObjectName(QString("day%1").arg(cell + 1));
        grid->addWidget(m_days[cell], cell / 7 + 1, cell % 7);
    }

    // m_shown is read at the touch, not here, and being the first of a month it loses no days when
    // months are added.
    const auto stepping = [this](int months) { return [this, months] { showMonth(m_shown.addMonths(months)); }; };
    auto* heading = new QWidget;
    auto* bar = new QHBoxLayout(heading);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(TouchKey::pictured("arrow-left-double", "上一年", stepping(-12)));
    bar->addWidget(TouchKey::pictured("go-previous", "上月", stepping(-1)));
    bar->addStretch();
    bar->addWidget(TouchKey::pictured("view-calendar", "年份選擇", [this] { pickYear(); }));
    bar->addWidget(TouchKey::pictured("go-next", "下月", stepping(1)));
    bar->addWidget(TouchKey::pictured("arrow-right-double", "下一年", stepping(12)));
    setBody(Stack{Item(heading), Form{getkey("年度", Year).readOnly(), getkey("月份", Month).readOnly()}, Item(days),
                  Strip{stretch, Item(new TouchKey("確定", [this] { answer({Value(m_chosen).text()}); })),
                        Item(new TouchKey("取消", [this] { answer({Value(m_given).text()}); }))}});
    // Without focus on the fields, the arrow and page keys go to the picker's keyPressEvent().
    for (const Column& field : {Column(Year), Column(Month)}) {
        input(field).editor()->setFocusPolicy(Qt::NoFocus);
        input(field).setFocusPolicy(Qt::NoFocus);
    }
    input(Year).editor()->installEventFilter(this);
    new QShortcut(Qt::Key_Escape, this, [this] { answer({Value(m_given).text()}); });
    showMonth(m_chosen);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == input(Year).editor()) {
        pickYear();
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const std::map<int, int> dayMoves{{Qt::Key_Left, -1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -7}, {Qt::Key_Down, 7}};
    if (const auto move = dayMoves.find(event->key()); move != dayMoves.end()) {
        // From a day in view; with the chosen one elsewhere, from the first.
        const bool inView = m_chosen.year() == m_shown.year() && m_chosen.month() == m_shown.month();
        // From 31 May, Right chooses 1 June and choose() turns the month. After paging away from
        // the chosen day, the first arrow of any direction adds 0 days and so chooses the first of
        // the month in view.
        choose((inView ? m_chosen : m_shown).addDays(inView ? move->second : 0));
    } else if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        const int months = event->modifiers() & Qt::ControlModifier ? 12 : 1;
        showMonth(m_shown.addMonths(event->key() == Qt::Key_PageUp ? -months : months));
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        answer({Value(m_chosen).text()});
    } else if (event->key() == Qt::Key_F2 || event->key() == Qt::Key_Y) {
        pickYear();
    } else {
        Screen::keyPressEvent(event);
    }
}

// For display alone: 2024 becomes 113 with Taiwan years on, while m_shown keeps the Gregorian year
// for the reckoning.
QString DatePicker::shownYear(int year) const
{
    return QString::number(settings().taiwanYears() ? year - 1911 : year);
}

// Takes any day of the month and leaves m_chosen as it is, so paging does not lose the choice.
void DatePicker::showMonth(QDate day)
{
    m_shown = QDate(day.year(), day.month(), 1);
    record().setValue(Year, shownYear(m_shown.year()));
    record().setValue(Month, QString::number(m_shown.month()));
    const int start = cellOf(m_shown);
    for (int cell = 1; cell <= int(m_days.size()); ++cell) {
        TouchKey* key = m_days[cell - 1];
        const QDate date = m_shown.addDays(cell - start);
        const bool inMonth = date.month() == m_shown.month();
        key->setText(inMonth ? QString::number(date.day()) : QString());
        key->setEnabled(inMonth);
        // The keys are reused from month to month, so one without a mark must have its fill taken
        // back. The chosen day's fill wins when it is also today.
        if (inMonth && date == m_chosen)
            key->setFill(theme::Accent, Qt::white);
        else if (inMonth && date == context().today())
            key->setFill(TodayFill);
        else
            key->setFill({});
        key->setAutoRaise(!(inMonth && (date == m_chosen || date == context().today())));
    }
    refresh();
}

void DatePicker::choose(QDate day)
{
    if (!day.isValid())
        return;
    m_chosen = day;
    showMonth(day.month() == m_shown.month() && day.year() == m_shown.year() ? m_shown : day);
}

void DatePicker::pickYear()
{
    // The list is given and answers Gregorian years whatever the year field shows. No answer, or
    // one that is no positive number, leaves the view as it is; otherwise the month stays and the
    // year changes.
    const std::optional<Choice> picked = ask("lookyear", {.arguments = {m_shown.year()}});
    if (picked && picked->key.toInt() > 0)
        showMonth(m_shown.addYears(picked->key.toInt() - m_shown.year()));
}

YearList::YearList(const Opening& opening) : Screen(opening, Keyboard::Touch)
{
    setTitle("年份選擇視窗");
    setLogCaption("專屬欄位選擇視窗");
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    m_years = new QListWidget;
    m_years->setFont(TouchKey::scaled(m_years->font(), 1.3));
    m_years->setAccessibleName("年　　份");
    for (int year = First; year <= QDate::currentDate().year() + ShownYears; ++year) {
        auto* item = new QListWidgetItem(QString::number(year), m_years);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint({120, TouchKey::Least});
    }
    // Opened on its own, it offers the year that a picker opens on.
    const int shown = request().arguments.isEmpty() ? context().today().year() : argument(0).number().toInt();
    const int wanted = shown - First;
    m_years->setCurrentRow(wanted >= 0 && wanted < m_years->count() ? wanted : -1);
    connect(m_years, &QListWidget::itemClicked, this, [this] { pick(); });
    connect(m_years, &QListWidget::itemActivated, this, [this] { pick(); });
    m_years->setMinimumHeight(TouchKey::Least * 6);

    // Paging scrolls the list without moving the selection, so OK still answers the selected year
    // though it may be out of view; the keys for the first and the last line do move it.
    const auto paging = [this](int action) {
        return [this, action] { m_years->verticalScrollBar()->triggerAction(QAbstractSlider::SliderAction(action)); };
    };
    auto* keys = new QWidget;
    auto* column = new QVBoxLayout(keys);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(TouchKey::pictured("go-top", "最前", [this] { m_years->setCurrentRow(0); }));
    column->addWidget(TouchKey::pictured("go-up", "上頁", paging(QAbstractSlider::SliderPageStepSub)));
    column->addWidget(TouchKey::pictured("go-down", "下頁", paging(QAbstractSlider::SliderPageStepAdd)));
    column->addWidget(
        TouchKey::pictured("go-bottom", "最後", [this] { m_years->setCurrentRow(m_years->count() - 1); }));
    column->addStretch();
    column->addWidget(TouchKey::pictured("dialog-ok-apply", "確定", [this] { pick(); }));
    column->addWidget(TouchKey::pictured("dialog-cancel", "取消", [this] { dismiss(); }));
    new QShortcut(Qt::Key_Escape, this, [this] { dismiss(); });
    setBody(Strip{Item(m_years), Item(keys)});
}

void YearList::takeFocus()
{
    m_years->setFocus();
}

void YearList::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // Only a list of its final size can put a line in its middle.
    if (QListWidgetItem* year = m_years->currentItem())
        m_years->scrollToItem(year, QAbstractItemView::PositionAtCenter);
}

void YearList::pick()
{
    // The list makes its first line current when it gets the focus, but only a chosen one is selected.
    if (QListWidgetItem* year = m_years->currentItem(); year && year->isSelected())
        answer({year->text()});
    else
        dismiss();
}

} // namespace kevra
