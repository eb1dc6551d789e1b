#pragma once

#include "base/error.h"

#include <QString>

#include <functional>

class QWidget;

namespace kevra {

class Context;

// Texts that many windows show.
inline constexpr char NotOnFile[] = "此資料不在檔內";
inline constexpr char ConfirmDeleteRecord[] = "確定刪除本筆資料";

enum class MessageKind {
    Information,      ///< S
    Stop,             ///< W
    StopOrCancel,     ///< X
    YesNo,            ///< Y
    YesNoCancel,      ///< Z
    RetryCancel,      ///< R
    AbortRetryIgnore, ///< I
    LastingStatus,    ///< D: waits for a key or a click, then stays
    PassingStatus,    ///< C: goes at the next key or click
    // The framework's own boxes, all under the plain title.
    Refused,
    Exclamation,
    NoYes, ///< No is the default
};

enum class Answer { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

/// How a window speaks to the user.
class Messages {
public:
    Messages(const Context& context, QWidget* window) : m_context(context), m_window(window) {}

    /// `detail` stands below the text: the reason behind a fixed message.
    Answer msgbox(MessageKind kind, const QString& text, const QString& detail = {}) const;
    /// A text as the message routine of the older programs takes it: its first letter picks the kind ("S", "W",
    /// "Y" …; any other is information) and the rest is shown trimmed.
    Answer msgbox(const QString& lettered) const;
    /// A fixed message over the failure's own, as msgbox() with its detail; what lay beneath goes to the day's log.
    Answer failed(MessageKind kind, const QString& text, const Error& failure) const;
    void inform(const QString& text) const { msgbox(MessageKind::Information, text); }
    void warn(const QString& text, const QString& detail = {}) const { msgbox(MessageKind::Stop, text, detail); }
    bool confirm(const QString& text) const { return msgbox(MessageKind::YesNo, text) == Answer::Yes; }
    /// Shows a passing status and keeps the window painted; call it as often as long work advances.
    void status(const QString& text) const { msgbox(MessageKind::PassingStatus, text); }
    void clearStatus() const;

    /// The English text while the English switch is on.
    QString localized(const QString& chinese, const QString& english) const;

    /// Runs the work and shows what it throws. False when it threw.
    bool guarded(const std::function<void()>& work) const;

private:
    const Context& m_context;
    QWidget* m_window;
};

} // namespace kevra
