#pragma once

namespace ui {

// Whether the number lists of the intersection and additional-points windows are filled for
// the current run. The save step clears both.
struct WizardState {
    bool crossListFilled = false;
    bool adPointListFilled = false;
};

} // namespace ui
