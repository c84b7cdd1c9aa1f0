// What the program sets up once before it creates its window.
#pragma once

namespace cranebase::ui {

// Application title and font substitutes; needs the QApplication to exist.
void PrepareApplication();

}  // namespace cranebase::ui
