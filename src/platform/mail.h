#pragma once

#include <QString>

namespace kevra {

/// Whatever is blank is left for the user to fill in.
struct Mail {
    QString to, subject, text, attachment;
};

/// Opens the message in the desktop's mail program, where the user sends it. Throws Error unless it was handed over.
void kvmail(const Mail& mail);

} // namespace kevra
