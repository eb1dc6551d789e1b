#pragma once

#include "framework/forms/screen.h"

#include <array>

class QListWidget;

namespace kevra {

class TouchKey;

/// `calendar`: a month of day keys. A touch or a click chooses a day, the arrow keys move the choice, Page Up and
/// Page Down turn the month, and the year field opens the year list. OK answers the chosen day, cancel the date it
/// was given, the empty date included.
class DatePicker : public Screen {
public:
    static constexpr auto Year = textField("nyear", 4);
    static constexpr auto Month = textField("nmonth", 2);

    explicit DatePicker(const Opening& opening);

    /// Cell 1 to 42, row by row from Sunday, in the six weeks of the day's month.
    static int cellOf(QDate day);

private:
    void takeFocus() override { setFocus(); }
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void showMonth(QDate day);
    void choose(QDate day);
    void pickYear();
    QString shownYear(int year) const;

    QDate m_given;
    QDate m_chosen;
    QDate m_shown; ///< the first day of the month in view
    std::array<TouchKey*, 42> m_days{};
};

/// `lookyear`: the years from 1900 to a hundred years ahead, one to a line, opening with the year in its argument
/// current and in view; without one, this year. A touch, a click or Enter picks; the answer is the year, or nothing.
class YearList : public Screen {
public:
    static constexpr int First = 1900;

    explicit YearList(const Opening& opening);

private:
    void takeFocus() override;
    void showEvent(QShowEvent* event) override;
    void pick();

    QListWidget* m_years;
};

} // namespace kevra
