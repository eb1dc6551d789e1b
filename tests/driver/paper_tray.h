#pragma once

#include "driver/station.h"

namespace kevra {

/// Catches what a station prints. Make it before the run; it holds the last one.
class PaperTray {
public:
    explicit PaperTray(Station& station);

    /// The text of each page, as another program reads it; none when nothing was printed. Empties the tray.
    QStringList take();
    /// A PDF file.
    QString path() const { return m_path; }

private:
    QString m_path;
};

} // namespace kevra
