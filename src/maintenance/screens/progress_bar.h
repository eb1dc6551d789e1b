#pragma once

#include "store/table_copy.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace kevra {

/// Shows long work as a percentage, and keeps its window painted meanwhile.
class ProgressBar : public QProgressBar {
public:
    ProgressBar() { display(0); }

    Progress progress()
    {
        return [this](int done, int total) {
            display(done * 100 / total);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

    void display(int percent)
    {
        setValue(percent);
        setFormat(QString::number(percent).rightJustified(4) + u'%');
    }
};

} // namespace kevra
