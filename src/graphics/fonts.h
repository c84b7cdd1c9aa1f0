// Font set-up shared by the window and the batch tool's calculation sheets.
#pragma once

namespace cranebase::graphics {

// Maps the window's Windows font faces (宋体, 楷体_GB2312, 黑体, MS Sans Serif) to installed faces
// that cover Simplified Chinese. Needs a QGuiApplication.
void InstallFontSubstitutes();

}  // namespace cranebase::graphics
