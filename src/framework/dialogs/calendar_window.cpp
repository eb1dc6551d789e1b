/*
 * Lets the user pick a day from a month calendar, or just look at the months when opened with no
 * argument. The selection stays in the calendar widget until OK, or a double click or Enter on a
 * day, turns it into the answer's text.
 */
#include "framework/dialogs/dialogs.h"

#include "framework/forms/dialog_keys.h"
#include "framework/forms/theme.h"

#include <QCalendarWidget>

namespace kevra {

CalendarWindow::CalendarWindow(const Opening& opening) : Screen(opening)
{
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setMinimumSize(300, 192);
    calendar->setMinimumDate({1000, 1, 1});
    // A blank date field starts at today, so OK pressed at once answers today's date.
    calendar->setSelectedDate(argument(0).isEmpty() ? context().today() : argument(0).date());
    // The arrows of the month bar are dark.
    QPalette light;
    light.setColor(QPalette::Highlight, theme::Line);
    light.setColor(QPalette::HighlightedText, palette().color(QPalette::Text));
    if (auto* monthBar = calendar->findChild<QWidget*>("qt_calendar_navigationbar"))
        monthBar->setPalette(light);
    bindEscape(*this);
    setTitle(localized("萬年曆", "Calendar"));

    if (request().arguments.isEmpty()) {
        setBody(Stack{calendar, Strip{stretch, cancelButton()}});
        return;
    }
    const auto take = [this, calendar] { answer({Value(calendar->selectedDate()).text()}); };
    connect(calendar, &QCalendarWidget::activated, this, take);
    setBody(Stack{calendar, okCancel(take)});
}

} // namespace kevra
