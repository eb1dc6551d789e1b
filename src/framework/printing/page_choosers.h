#pragma once

#include "framework/forms/screen.h"
#include "report/exports/exports.h"

class QLineEdit;

namespace kevra {

/// `getppage`. Its key is "ALL", a range as typed, or empty from the close box; cancelling gives no answer.
/// Its argument is its English title.
class PageRangeChooser : public Screen {
public:
    explicit PageRangeChooser(const Opening& opening);

private:
    QLineEdit& rangeBox() const;
    void offerRange();
    void closeRequested() override { answer(); }
};

/// Nothing when no page is to be printed.
std::optional<QString> getppage(Screen& screen, const QString& englishTitle);

/// `getpageno`. Its argument is the number of pages. However it is left, it answers the numbers as they stand.
class PageNumberChooser : public Screen {
public:
    explicit PageNumberChooser(const Opening& opening);

private:
    void closeRequested() override;
};

PageRange getpageno(Screen& screen, std::optional<int> nTotpage = {});

} // namespace kevra
