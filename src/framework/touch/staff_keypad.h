#pragma once

#include "framework/forms/screen.h"

class QLabel;

namespace kevra {

class TouchKey;

/// `chklogin2`, `chklogin3` and `class2`: a member of staff proves who they are on a keypad, by finger or keyboard.
/// Answers the user's staff code (`chklogin3`: the user id) as the key, and with the shift field the shift typed in
/// the row; ten blanks when they give up.
class StaffKeypad : public Screen {
public:
    enum class Variant { IdAndPassword, IdOnly, WithShift };

    static constexpr auto UserId = textField("logno", 20);
    static constexpr auto Password = textField("password", 20);
    static constexpr auto Shift = textField("schno", 20);
    static constexpr int IdWidth = 10;
    static constexpr int PasswordWidth = 20;

    StaffKeypad(const Opening& opening, Variant variant);

private:
    void takeFocus() override;
    void closeRequested() override { giveUp(); }

    QWidget* keys();
    QLineEdit* target() const;
    /// As the key press would: at the cursor.
    void press(Qt::Key key, const QString& text);
    /// The field's text without blanks around it, and the character after it.
    void append(QChar character);
    void stepLetter(int step);
    void setTarget(const QString& text);
    void pickShift();
    void confirm();
    void giveUp();

    Variant m_variant;
    Column m_target = UserId;
    QChar m_letter = u'A';
    QLabel* m_caption = nullptr;
    TouchKey* m_letterKey = nullptr;
};

} // namespace kevra
