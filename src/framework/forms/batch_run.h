#pragma once

#include <QString>

#include <functional>

namespace kevra {

class Screen;

/// Runs a slow step for each of `count` items away from the window's thread, one after the other, with a window that
/// says how far it is and offers to stop after the step under way. Each step must leave widgets and the database
/// alone; `afterwards`, on the window's thread, may speak of it. Answers how many steps ran.
int runBatch(Screen& screen, int count, const std::function<QString(int item)>& shown,
             const std::function<void(int item)>& step, const std::function<void(int item)>& afterwards = {});

} // namespace kevra
