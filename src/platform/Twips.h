#pragma once

#include <QColor>
#include <QRect>
#include <QRgb>

// Layout units: the window tables are in twips (1440 to the inch) and colours in &H00BBGGRR& form.
namespace twips {

// Pixels for a twips value at the given logical DPI (96 unless a test says otherwise).
constexpr int toPixels(int tw, double dpi = 96.0) { return static_cast<int>(tw * dpi / 1440.0 + 0.5); }

constexpr QRect rect(int left, int top, int width, int height, double dpi = 96.0)
{
    return QRect(toPixels(left, dpi), toPixels(top, dpi), toPixels(width, dpi), toPixels(height, dpi));
}

// A colour written &H00BBGGRR& (blue, green, red bytes).
inline QColor fromBgr(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

} // namespace twips
