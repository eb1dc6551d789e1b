#pragma once

#include "frontdesk/rules/cashier_devices.h"
#include "frontdesk/rules/cashier_sale.h"
#include "rental/documents.h"

#include <QByteArray>

namespace kevra {

/// Ports that keep what they were sent, and fail when told to.
class RecordingDevices : public TillDevices {
public:
    bool send(int port, const QByteArray& bytes) override
    {
        if (failing || (failsAfter && sent.size() >= *failsAfter))
            return false;
        sent.append({port, bytes});
        return true;
    }
    bool hold(int port) override
    {
        held = failing ? 0 : port;
        return !failing;
    }
    bool holdSend(const QByteArray& bytes) override { return send(held, bytes); }
    bool release() override
    {
        held = 0;
        return !failing;
    }
    bool isHeld() const override { return held != 0; }
    bool sendToPrinter(const QString& printer, const QByteArray& bytes) override
    {
        printed.append({printer, bytes});
        return !failing;
    }

    QList<std::pair<int, QByteArray>> sent;
    QList<std::pair<QString, QByteArray>> printed;
    int held = 0;
    bool failing = false;
    /// Sends that get through before the port fails.
    std::optional<qsizetype> failsAfter;
};

/// A workstation at the front desk over the master data of the rental tests, with no amount decimals.
class TillTest : public EngineTest {
protected:
    TillTest()
    {
        scratch.configure(context.settings);
        context.settings.save();
        context.openData();
        addMasterData(db());
        context.settings.set(pos::frontDeskStore, "S1");
        context.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5)); };
        context.refreshToday();
    }

    Database& db() { return context.db(); }
    Sale saleOf(std::initializer_list<QString> codes)
    {
        Sale sale = newSale(context, "S1");
        sale.header.set(rent::ctmno, "C1");
        for (const QString& code : codes)
            addItem(sale, context, code);
        totalSale(sale, context.settings);
        return sale;
    }

    Context context{scratch.folder()};
};

} // namespace kevra
