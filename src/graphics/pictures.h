// Line drawings of the foundations and of the crane, painted by the program itself so that the
// window has pictures even without its picture folder, and so that the picture files can be
// regenerated from source.
#pragma once

#include <QImage>

namespace cranebase::graphics {

// Size of the foundation pictures (the foundation picture box).
inline constexpr int kFoundationPictureWidth = 273;
inline constexpr int kFoundationPictureHeight = 195;
// Size of the crane pictures; the crane picture box stretches them slightly.
inline constexpr int kCranePictureWidth = 273;
inline constexpr int kCranePictureHeight = 238;

// Every picture is an RGB32 image on white, 273 pixels wide. A QGuiApplication must exist,
// because the labels are drawn with an installed font (DejaVu).

// Start-up foundation picture: oblique view of the square block, marked b×b and h. 273 × 195.
QImage DrawSquareBlockPicture();
// Start-up crane picture: the crane on its foundation with loads and ground pressure. 273 × 238.
QImage DrawCranePicture();
// Contents of the picture files in pic/, each 273 × 195 except the crane (273 × 238).
QImage DrawSquareFoundationPicture();    // fangxing.bmp
QImage DrawCircularFoundationPicture();  // yuan.bmp
QImage DrawCrossFoundationPicture();     // shizi.bmp
QImage DrawBallastFoundationPicture();   // yazhong.bmp
QImage DrawCraneFilePicture();           // taji.bmp

}  // namespace cranebase::graphics
