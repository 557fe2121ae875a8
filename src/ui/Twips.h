#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

// Layout units: the window tables are in twips (1440 to the inch) and colours in &H00BBGGRR& form.
namespace twips {

// Pixels for a twips value at the given logical DPI.
constexpr int toPixels(int tw, double dpi = 96.0)
{
    return static_cast<int>(tw * dpi / 1440.0 + 0.5);
}

constexpr QRect rect(int left, int top, int width, int height, double dpi = 96.0)
{
    return QRect(toPixels(left, dpi), toPixels(top, dpi), toPixels(width, dpi), toPixels(height, dpi));
}

// A colour written &H00BBGGRR& (blue, green, red bytes).
inline QColor fromBgr(unsigned bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace twips

namespace ui {

// The logical DPI every window lays its twips out at: the primary screen's, 96 without a screen.
double screenDpi();

// A window's twips turned into pixels at one DPI, taken when the window is built, so every place
// of one window uses the same scale.
class TwipsScale {
public:
    explicit TwipsScale(double dpi = screenDpi()) : m_dpi(dpi) {}

    double dpi() const { return m_dpi; }
    int pixels(int tw) const { return twips::toPixels(tw, m_dpi); }
    QSize size(int width, int height) const { return {pixels(width), pixels(height)}; }
    QRect rect(int left, int top, int width, int height) const { return twips::rect(left, top, width, height, m_dpi); }

private:
    double m_dpi;
};

} // namespace ui
