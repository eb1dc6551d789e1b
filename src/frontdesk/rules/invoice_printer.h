#pragma once

namespace kevra {

class Context;

/// Asks the invoice printer on that port whether it is ready, when the settings want a check; no port or no check
/// counts as ready. A port that cannot be used, or no answer, is not ready.
bool invoicePrinterReady(Context& context, int port);
/// The code of the first byte that the printer answers to the status request, 0 when it answers nothing. Throws
/// Refusal without a port, or when the port fails.
int detectInvoicePrinter(Context& context, int port);

} // namespace kevra
