#pragma once

// A desktop program that cannot reach a display ends with one line that says so and exit status
// 2, instead of Qt's abort with its advice to reinstall the application.
namespace startup {

// Right before the GUI application object is made: until displayReached(), Qt's messages are
// held back, and a failure to start the platform ends the program. program names it in the line.
void watchForDisplayFailure(const char* program);

// Right after it: the messages held back are passed on as they would have been.
void displayReached();

} // namespace startup
