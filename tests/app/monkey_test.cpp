#include "driver/station.h"
#include "sample/sample_company.h"
#include "support/books.h"

#include <QTest>
#include <QtWidgets>

namespace kevra {

namespace {

/// Presses whatever is in front. KEVRA_MONKEY_STEPS and KEVRA_MONKEY_SEED make a longer or another run.
class Monkey {
public:
    /// Opens the window again whenever it has closed it.
    void play(int steps, const std::function<void()>& open)
    {
        for (; steps > 0; --steps) {
            if (!QApplication::activeModalWidget()) {
                open();
                continue;
            }
            QWidget* front = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                               : QApplication::activeModalWidget();
            act([=] { front->activateWindow(); });
            // Qt's own dialogs lead out of the sandbox: to files and printers.
            if (!dynamic_cast<Screen*>(front) && !qobject_cast<QMessageBox*>(front))
                act([=] { front->close(); });
            else if (const int roll = m_random.bounded(10); roll < 4 || qobject_cast<QMessageBox*>(front))
                click(*front);
            else if (roll < 7)
                pressKey();
            else
                type();
        }
    }

private:
    template <class List>
    auto oneOf(const List& list)
    {
        return list[m_random.bounded(int(std::size(list)))];
    }

    void click(QWidget& window)
    {
        QList<QWidget*> targets = window.findChildren<QWidget*>();
        const bool wantsButton = m_random.bounded(2) || qobject_cast<QMessageBox*>(&window);
        targets.removeIf([&](QWidget* widget) {
            static const QStringList leaving{"closebtn", "exitbtn", "cancel"};
            return !widget->isVisible() || !widget->isEnabled()
                   || (wantsButton && !qobject_cast<QAbstractButton*>(widget))
                   || (leaving.contains(widget->objectName()) && m_random.bounded(4));
        });
        if (targets.isEmpty())
            return;
        const QWidget* target = oneOf(targets);
        const QPoint place = target->mapTo(&window, QPoint(m_random.bounded(target->width() + 1),
                                                           m_random.bounded(std::min(target->height(), 100) + 1)));
        const QPointer<QWindow> handle = window.windowHandle();
        const auto action = m_random.bounded(6) ? QTest::MouseClick : QTest::MouseDClick;
        act([=] { QTest::mouseEvent(action, handle, Qt::LeftButton, {}, place, 0); });
    }

    void pressKey()
    {
        constexpr Qt::Key Keys[] = {Qt::Key_Return, Qt::Key_Return,   Qt::Key_Tab,   Qt::Key_Down,  Qt::Key_Down,
                                    Qt::Key_Up,     Qt::Key_Left,     Qt::Key_Right, Qt::Key_Space, Qt::Key_Delete,
                                    Qt::Key_Escape, Qt::Key_PageDown, Qt::Key_F2,    Qt::Key_F3,    Qt::Key_F5,
                                    Qt::Key_F6,     Qt::Key_F6};
        act([key = oneOf(Keys)] {
            if (QWindow* window = QGuiApplication::focusWindow())
                QTest::keyClick(window, key, {}, 0);
        });
    }

    void type()
    {
        const QString texts[] = {"'",         "\"; --",       "%",      "_", "😀",  "許功蓋",   QString(300, u'長'),
                                 "999999999", "-99999999.99", "0",      "3", "12", "20240229", "C00001",
                                 "S00001",    "PW00001",      "R00001", "TC"};
        act([text = oneOf(texts)] {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            if (QObject* focused = QGuiApplication::focusObject())
                QCoreApplication::sendEvent(focused, &commit);
        });
    }

    QRandomGenerator m_random{quint32(qEnvironmentVariableIntValue("KEVRA_MONKEY_SEED"))};
};

} // namespace

class MonkeyTest : public testing::TestWithParam<int> {
public:
    static constexpr int Shares = 6;
};
INSTANTIATE_TEST_SUITE_P(, MonkeyTest, testing::Range(0, MonkeyTest::Shares));

TEST_P(MonkeyTest, CrashesNoWindowAndLeavesTheBooksBalanced)
{
    const ScratchDatabase scratch(Engine::Sqlite);
    Station station(scratch);
    writeSampleCompany(station.context(), {10, 10, 12, 6, 40});
    qputenv("PATH", ""); // nothing is to be started for real

    Monkey monkey;
    const QStringList names = station.registry().names();
    for (int index = GetParam(); index < names.size(); index += Shares) {
        SCOPED_TRACE(names[index].toStdString());
        monkey.play(qEnvironmentVariable("KEVRA_MONKEY_STEPS", "30").toInt(), [&] {
            act([&] { station.mainWindow().show(); }); // some windows end the program
            station.openAnyhow(names[index]);
        });
        station.closeAll();
        ASSERT_TRUE(booksBalance(station.database()));
    }
}

} // namespace kevra
