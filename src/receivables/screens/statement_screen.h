#pragma once

#include "framework/screens.h"

namespace kevra {

/// A report window that sends one statement after the other, one for each customer. F4 stops it between two.
struct Statements {
    using Window = class StatementScreen;

    QString title;
    Item criteria;
    /// Throws Refusal when there are none.
    std::function<Rows(Database&, const Row& criteria)> customers;
    std::function<Report(Context&, const Row& criteria, const Row& customer)> statement;
};

class StatementScreen : public ReportScreen {
public:
    StatementScreen(const Opening& opening, const Statements& statements);

private:
    void output(Output to, PageRange pages) override;

    Statements m_statements;
};

} // namespace kevra
