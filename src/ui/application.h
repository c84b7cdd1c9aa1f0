// What the program sets up once before it creates its window.
#pragma once

namespace cranebase::ui {

// Application title, font substitutes and the style that marks the focused control; needs the
// QApplication to exist. Calling it again changes nothing.
void PrepareApplication();

}  // namespace cranebase::ui
