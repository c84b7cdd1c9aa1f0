// What the program sets up once before it creates its window.
#pragma once

namespace cranebase::ui {

// Maps the window's Windows font faces to installed faces that cover Simplified Chinese.
void InstallFontSubstitutes();

// Application title and font substitutes; needs the QApplication to exist.
void PrepareApplication();

}  // namespace cranebase::ui
