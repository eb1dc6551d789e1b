#pragma once

#include "base/trace.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace kevra {

/// Bytes straight to a printer by its name, past the driver's page layout: a drawer's kick through a receipt
/// printer, or an invoice printer's own commands.
class RawPrinter {
public:
    virtual ~RawPrinter() = default;

    /// Empty when the printer took them, else why not. Logs what went and what failed.
    QString print(const Trace& trace, const QString& printer, const QByteArray& bytes);

protected:
    virtual QString spool(const QString& printer, const QByteArray& bytes) = 0;
};

/// The system's spooler.
std::unique_ptr<RawPrinter> systemRawPrinter();

} // namespace kevra
