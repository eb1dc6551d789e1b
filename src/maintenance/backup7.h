#pragma once

namespace kevra {

class Workspace;

/// The weekday backup of the start desk. Once it has begun to copy it ends the program, whatever came of it.
void backup7(Workspace& workspace);

} // namespace kevra
