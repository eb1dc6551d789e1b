/*
 * Carries out what partner screens share: copying from another partner, contacting the present
 * one, and holding CallFlags in the workspace. The contact buttons first reduce the row to a
 * Correspondent or dial list, then open a window by name with those values as arguments. Opening a
 * screen sets telstatus, and closing it from browse mode resets the flags.
 */
#include "partners/screens/partner_screen.h"

#include "partners/rules/calls.h"
#include "partners/rules/partner_records.h"

namespace kevra {

namespace {

void writeMail(Screen& screen, const Row& partner)
{
    // The argument order is the agreement with "addmail": type, code, name, e-mail address.
    const Correspondent to = correspondent(partner);
    screen.ask("addmail", {.arguments = {to.type, to.code, to.name, to.email}});
}

void writeSms(Screen& screen, const Row& partner)
{
    screen.ask("addmsg2", {.arguments = {correspondent(partner).mobile}});
}

void offerNumbers(Screen& screen, const Row& partner)
{
    screen.ask("callout", {.rows = dialList(partner)});
}

} // namespace

Command PartnerScreen::copyCommand(const QString& prompt, const QString& blankCodeMessage, Copy copy)
{
    // Captures by value, since the command runs long after this call. A blank code is refused
    // before the prompt opens, so the target has its code before data is copied in. Cancelling or
    // answering a blank source leaves the record as it was.
    const auto copyChosen = [=, this] {
        if (isBlank(key()))
            throw Refusal(blankCodeMessage);
        if (const auto source = ask(prompt); source && !isBlank(source->key))
            copy(db(), source->key, record());
    };
    return scmdbtn("複製", copyChosen).key('Q').icon("edit-copy").whileEditing();
}

void PartnerScreen::setForm(const Item& form, Items buttons)
{
    // The shortcuts Q, G, V, W and B are taken by this class, so a screen's own buttons need other
    // keys. Mail and SMS work in browse mode only; message and dialling have no such limit.
    buttons.insert(buttons.end(),
                   {stretch,
                    scmdbtn("傳郵件", writeMail).key('G').icon("mail-message-new").opens("addmail").whileBrowsing(),
                    scmdbtn("傳簡訊", writeSms).key('V').icon("smartphone").opens("addmsg2").whileBrowsing(),
                    scmdbtn("留言", [this](const Row& partner) { takeMessage(partner); })
                        .key('W')
                        .icon("dialog-messages")
                        .opens("addmsg"),
                    scmdbtn("撥號", offerNumbers).key('B').icon("call-start").opens("callout")});
    setBody(Stack{form, Strip(buttons)});
}

void PartnerScreen::takeMessage(const Row& partner)
{
    // missedCall() is virtual: a derived screen may supply a message to complete, and the default
    // is an empty value.
    const Correspondent caller = correspondent(partner);
    ask("addmsg", {.arguments = {caller.type, caller.code, caller.name, missedCall(caller.code)}});
}

void PartnerScreen::opened()
{
    RecordScreen::opened();
    workspace().shared<CallFlags>().telstatus = true;
}

void PartnerScreen::closeRequested()
{
    // In any other mode the flags stay as they are, and the request goes on to RecordScreen alone.
    if (mode() == Mode::Browse)
        releaseCalls(workspace());
    RecordScreen::closeRequested();
}

void releaseCalls(Workspace& workspace)
{
    workspace.shared<CallFlags>() = {};
}

Hook fillsShortName(const Field<QString>& name, const Field<QString>& shortName)
{
    // Fills the short name only while it is blank, so one typed by hand survives a later change of
    // the name.
    return [=](Row& partner) {
        if (isBlank(partner[shortName]))
            partner.set(shortName, shortNameOf(partner[name]));
    };
}

Prompt copyPrompt(const QString& title, const Entry& code)
{
    // The answer is the text of the code field, which copyCommand() reads as the source's key.
    return {title, Form{code}, [field = code.column](const Row& row) { return Choice{row.value(field).text()}; }};
}

} // namespace kevra
