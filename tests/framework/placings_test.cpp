#include "framework/forms/placings.h"

#include <QCoreApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gmock/gmock.h>

namespace kevra {

namespace {

/// Hears what a window system says of where the window stands, as Qt hands it on: a resize where the size changed,
/// then a move. Qt's own sending would take them for the program's.
class Told : public Placings {
public:
    void tell(QWindow& window, QRect place)
    {
        if (place.size() != m_told.size()) {
            QResizeEvent resize(place.size(), m_told.size());
            QSpontaneKeyEvent::setSpontaneous(&resize);
            eventFilter(&window, &resize);
        }
        QMoveEvent move(place.topLeft(), m_told.topLeft());
        QSpontaneKeyEvent::setSpontaneous(&move);
        eventFilter(&window, &move);
        m_told = place;
    }

private:
    QRect m_told;
};

const QRect Opened(300, 280, 700, 270), Narrowed(160, 280, 700, 270), Users(40, 60, 700, 270), Managers(0, 0, 700, 270);

} // namespace

/// Each step is the program's placing or the window system's word, and what the program then takes a window standing
/// at a place the program never gave it for: the user's move once the latest placing is answered, else the window
/// manager's on its way.
TEST(Placings, AWindowElsewhereIsTheUsersOnlyOnceTheLatestPlacingIsAnswered)
{
    struct Step {
        enum { Give, Tell } kind;
        QRect place;
    };
    const struct {
        const char* story;
        std::vector<Step> steps;
        QRect elsewhere;
        bool users;
        int askedAgain;
    } cases[] = {
        {"the window manager on its way to the latest",
         {{Step::Give, Opened}, {Step::Tell, Managers}},
         Users,
         false,
         0},
        {"the latest answered", {{Step::Give, Opened}, {Step::Tell, Opened}}, Users, true, 0},
        // Qt neither asks nor hears anything more for a place where the window stands already.
        {"placed where the window system says it stands, with nothing on its way",
         {{Step::Give, Opened}, {Step::Tell, Opened}, {Step::Tell, Users}, {Step::Give, Users}},
         Managers,
         true,
         0},
        {"placed where the window system says it stands, an earlier placing still on its way",
         {{Step::Give, Opened}, {Step::Tell, Opened}, {Step::Give, Narrowed}, {Step::Give, Opened}},
         Managers,
         false,
         0},
        {"a late answer to an earlier placing",
         {{Step::Give, Opened},
          {Step::Tell, Opened},
          {Step::Give, Narrowed},
          {Step::Give, Opened},
          {Step::Tell, Narrowed}},
         Managers,
         false,
         1},
        {"the latest answered after a late answer",
         {{Step::Give, Opened},
          {Step::Give, Narrowed},
          {Step::Give, Opened},
          {Step::Tell, Narrowed},
          {Step::Tell, Opened}},
         Users,
         true,
         1},
    };
    for (const auto& [story, steps, elsewhere, users, askedAgain] : cases) {
        QWindow window;
        Told placings;
        int asked = 0;
        placings.askAgain = [&] { ++asked; };
        placings.listenTo(&window);
        for (const Step& step : steps) {
            if (step.kind == Step::Give)
                placings.give(step.place);
            else
                placings.tell(window, step.place);
        }
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(placings.isElsewhere(elsewhere), users) << story;
        EXPECT_EQ(asked, askedAgain) << story;
    }
}

} // namespace kevra
