#pragma once

#include "partners/screens/partner_fields.h"

namespace kevra {

/// What the customer and supplier screens have in common: they hold the calls while they are open, reach the partner
/// by mail, SMS and telephone, and copy one partner into another.
class PartnerScreen : public RecordScreen {
protected:
    using RecordScreen::RecordScreen;
    using Copy = void (*)(Database&, const QString& source, Row& target);

    /// `prompt` answers the code of the source.
    Command copyCommand(const QString& prompt, const QString& blankCodeMessage, Copy copy);
    /// Beneath the form stand the screen's own buttons, then those of mail, SMS, message and dialling.
    void setForm(const Item& form, Items buttons);

    /// The message of a missed call that 留言 completes for the partner of that code; none by default, so that
    /// each message taken is a new one.
    virtual Value missedCall(const QString& /*code*/) const { return {}; }

    void opened() override;
    void closeRequested() override;

private:
    void takeMessage(const Row& partner);
};

/// Lets the start desk take calls again, on every line.
void releaseCalls(Workspace& workspace);
/// The hook of a name field.
Hook fillsShortName(const Field<QString>& name, const Field<QString>& shortName);
/// A window that asks for the partner to copy from.
Prompt copyPrompt(const QString& title, const Entry& code);

} // namespace kevra
