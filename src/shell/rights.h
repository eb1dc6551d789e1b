#pragma once

#include <QString>

#include <compare>
#include <map>
#include <optional>

namespace kevra {

/// The place of a menu bar, by which rights are given.
struct Cell {
    int pad = 0;
    int row = 0;

    /// "04-01", as `useritem.funno` holds it.
    QString code() const;
    /// Nothing when the code is not numeric or lies outside the rights table.
    static std::optional<Cell> fromCode(const QString& code);

    friend auto operator<=>(const Cell&, const Cell&) = default;
};

/// The digits of a record screen. On a print screen 2 to 6 are print, preview, convert, printer set-up and export.
enum class Right { Access = 1, New, Query, Edit, Delete, Print, Adjust };

/// Ten digits. Only a "0" denies: a blank or a missing digit grants.
class Rights {
public:
    /// Grants all.
    Rights() : Rights(QString()) {}
    explicit Rights(QString digits);

    bool allows(Right right) const { return allows(int(right)); }
    /// Digits count from 1.
    bool allows(int digit) const;
    [[nodiscard]] Rights with(Right right, bool allowed) const;
    /// Always ten, each "1" or "0".
    QString digits() const { return m_digits; }

    friend bool operator==(const Rights&, const Rights&) = default;

private:
    QString m_digits;
};

/// Who is working. The three options count only while the login is on, so ask the Context for them.
struct User {
    QString id = "SA";
    QString name; ///< printed on documents in place of the login code
    std::map<Cell, Rights> rights;
    bool seesCosts = false;
    bool changesPrices = false;
    bool discountsRestricted = false;
    QString extension;
};

} // namespace kevra
