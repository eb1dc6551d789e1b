#pragma once

#include "base/decimal.h"
#include "base/trace.h"
#include "frontdesk/rules/cashier_devices.h"
#include "shell/settings.h"

#include <functional>

// The pole display that faces the customer: three models, and the bytes each is sent.

namespace kevra {

enum class DisplayModel { Wide, Narrow, Digits, Unknown };

// The three senders, as bytes on the wire.
/// A form feed, the idle text when the first text is blank, then 30-byte rows: the first text over two, the second
/// on the third.
QByteArray senddisp(const QString& first, const QString& second, const QString& idle = {});
/// The three payment rows of the 30-column model.
QByteArray senddisp2(const QString& total, const QString& paid, const QString& change);
/// Value and lamp of the 8-digit model.
QByteArray senddisp8(char lamp, const QString& value);

/// What one sale line shows.
struct ShownLine {
    QString name;
    Decimal quantity;
    Decimal price;
    Decimal amount;
};

/// How a text display lays out a line: `layout` the row layout '0', '1' or '2'; `priceRows` the PRICE and TOTAL rows
/// in place of name, quantity and amount; `width` the bytes of a row; `starsWhenWide` a figure wider than its field
/// goes as that many asterisks rather than in full.
struct PoleFormat {
    QChar layout = '1';
    bool priceRows = false;
    int width = 30;
    bool starsWhenWide = false;
};
/// The 30-column model, and the 20-column one.
inline constexpr PoleFormat WideRows{'1', false, 30};
inline constexpr PoleFormat PriceRows{'0', true, 20};

/// The value with its decimals right-aligned in a field of `width`; wider than the field, in full, or as `width`
/// asterisks with `stars`.
QString inField(const Decimal& value, int decimals, int width, bool stars);

/// A form feed and the rows of a line and the sale's total; empty for a layout that does not exist.
QByteArray poleLine(const PoleFormat& format, const ShownLine& line, const Decimal& total, const Decimals& decimals);

/// Composes and sends. A port that fails switches the display off for this run; it never writes the settings.
class CustomerDisplay {
public:
    CustomerDisplay(Settings& settings, TillDevices& devices, const Trace& trace)
        : m_settings(settings), m_devices(devices), m_trace(trace)
    {
    }

    bool isOn() const;
    DisplayModel model() const;
    int port() const;

    /// The 8-digit display keeps its port while the screen is open.
    void holdPort();
    void releasePort();

    /// A line entered by a tile: the 20-column model gets two rows of 20 bytes.
    void showTouched(const ShownLine& line, const Decimal& total);
    /// A line typed, changed or deleted, or a discount given.
    void showLine(const ShownLine& line, const Decimal& total);
    void showCheckout(const Decimal& total);
    void showPayment(const Decimal& due, const Decimal& paid, const Decimal& change);
    void showChange(const Decimal& change);
    void clear();
    /// The bytes that the 30-column model gets for a line; for the tests and the tiles alike.
    QByteArray wideLine(const ShownLine& line, const Decimal& total) const;

    /// Told once, when a failing port switches the display off.
    std::function<void(const QString&)> onFailure;

private:
    QString amount(const Decimal& value, int width) const;
    void sendText(const QByteArray& bytes);
    void sendDigits(char lamp, const QString& value);
    void switchOff(const QString& why);

    Settings& m_settings;
    TillDevices& m_devices;
    const Trace& m_trace;
};

/// The drawer kick, on the drawer's own port or raw to receipt printer 1, when a drawer is connected.
void openDrawer(const Settings& settings, TillDevices& devices, const Trace& trace);

} // namespace kevra
