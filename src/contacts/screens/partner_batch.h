#pragma once

#include "framework/screens.h"

namespace kevra {

/// Whom a batch goes to, and how their table names its fields.
struct Correspondents {
    QString caption; ///< "客戶" or "廠商"
    QString seek;
    Field<QString> code, name, tel, fax, address, postCode;
    /// Blank for suppliers, who have no staff of their own.
    std::optional<Field<QString>> staff;
};
extern const Correspondents Customers, Suppliers;

/// How a batch reaches a partner: by mail or by SMS.
struct BatchKind {
    QString title;
    /// The partner's address for it, and its column.
    Field<QString> customerAddress, supplierAddress;
    QString addressCaption;
    QString customerTickCaption = "通知";
};

/// A list of partners chosen by code, staff, postal code and address, to tick the rows a message goes to. It lives
/// as long as the window; nothing done to it reaches the partners.
class PartnerBatch : public Screen {
protected:
    PartnerBatch(const Opening& opening, const Correspondents& to, const BatchKind& kind);

    /// The list above the message fields and the buttons that send it.
    void setBody(const Item& message, Command send);
    /// Drops every row without a code, without an address or without a tick, for good; refuses when none is left.
    void keepOnlyTicked();
    QString addressOf(const Row& line) const { return line.value(m_address).text(); }
    QString nameOf(const Row& line) const { return line.value(m_to.code).text() + " " + line.value(m_to.name).text(); }

    Rows m_list;

private:
    void query();
    void fillFromPartner(Row& line);
    void tickAllOrNone();

    const Correspondents m_to;
    const Field<QString> m_address;
    const QString m_addressCaption;
    const QString m_tickCaption;
};

} // namespace kevra
