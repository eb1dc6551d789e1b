#pragma once

#include "base/decimal.h"

#include <QDate>
#include <QString>

#include <variant>
#include <vector>

namespace kevra {

/// Of one of these kinds, as it stands or by reference.
template <class Data, class... Kinds>
concept OneOf = (std::same_as<std::remove_cvref_t<Data>, Kinds> || ...);

/// What a field holds: a text, a number, a date or a flag. There is no null; each kind has its empty value.
class Value {
public:
    Value() = default;
    Value(QString text) : m_data(std::move(text)) {}
    Value(const char* text) : m_data(QString::fromUtf8(text)) {}
    Value(Decimal number) : m_data(number) {}
    Value(QDate date) : m_data(date) {}
    template <std::integral T>
    Value(T whole)
    {
        if constexpr (std::same_as<T, bool>)
            m_data = whole;
        else
            m_data = Decimal(whole);
    }

    bool isText() const { return std::holds_alternative<QString>(m_data); }
    bool isNumber() const { return std::holds_alternative<Decimal>(m_data); }
    bool isDate() const { return std::holds_alternative<QDate>(m_data); }
    bool isFlag() const { return std::holds_alternative<bool>(m_data); }
    /// Blank, 0, the empty date or false.
    bool isEmpty() const;

    /// A text, number or date put over one of its kind takes its place as it is, with no value made to be moved in:
    /// a report reads its lines into the same values by the hundred thousand.
    template <OneOf<QString, Decimal, QDate> Data>
    Value& operator=(Data&& data)
    {
        m_data = std::forward<Data>(data);
        return *this;
    }

    /// A text put over a text that no other value shares takes its place in the same memory.
    void setText(QStringView text)
    {
        if (auto* held = std::get_if<QString>(&m_data))
            held->setUnicode(text.data(), text.size());
        else
            m_data = text.toString();
    }

    // Each converts from the other kinds; what cannot be read is empty. Dates as text are ISO.
    QString text() const
    {
        const auto* text = std::get_if<QString>(&m_data);
        return text ? *text : otherAsText();
    }
    Decimal number() const
    {
        const auto* number = std::get_if<Decimal>(&m_data);
        return number ? *number : otherAsNumber();
    }
    QDate date() const;
    bool flag() const { return !isEmpty(); }

    template <class T>
    T as() const
    {
        if constexpr (std::same_as<T, QString>)
            return text();
        else if constexpr (std::same_as<T, QDate>)
            return date();
        else if constexpr (std::same_as<T, bool>)
            return flag();
        else if constexpr (std::same_as<T, int>)
            return number().toInt();
        else
            return number();
    }

    /// Hands the visitor what the value holds: a QString, Decimal, QDate or bool.
    template <class Visitor>
    decltype(auto) visit(Visitor&& visitor) const
    {
        return std::visit(std::forward<Visitor>(visitor), m_data);
    }

    friend bool operator==(const Value& a, const Value& b) { return a.m_data == b.m_data; }
    /// Texts compare in binary order, as the database does.
    friend bool operator<(const Value& a, const Value& b);
    friend std::ostream& operator<<(std::ostream& stream, const Value& value);
    friend size_t qHash(const Value& value, size_t seed) noexcept;

private:
    QString otherAsText() const;
    Decimal otherAsNumber() const;

    std::variant<QString, Decimal, QDate, bool> m_data;
};

/// Lets values that form a key, such as the fields a report totals by, key a hashed container.
struct ValuesHash {
    size_t operator()(const std::vector<Value>& values) const noexcept
    {
        size_t hash = 0;
        for (const Value& value : values)
            hash = qHash(value, hash);
        return hash;
    }
};

} // namespace kevra

// Its parts move in memory as they are, so a row that grows by a field moves its values without copying each.
Q_DECLARE_TYPEINFO(kevra::Value, Q_RELOCATABLE_TYPE);
