#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <algorithm>
#include <cmath>

// The contrast ratio of two colours as legibility guidelines define it: 1 (the same) to 21 (black on white);
// 4.5 is the least for body text.
inline double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What is drawn in `area` of `image` against the colour at the area's top-left pixel (its background): the
// contrast of the pixel that stands out most, which for antialiased text or a glyph is its full colour.
inline double drawnContrast(const QImage& image, const QRect& area)
{
    const QColor background = image.pixelColor(area.topLeft());
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(background, image.pixelColor(x, y)));
    return best;
}

// The dark palette of a common desktop theme (a KDE-like dark scheme): light text on dark grey, a blue selection.
inline QPalette darkDesktopPalette()
{
    QPalette p;
    const QColor window(49, 54, 59), view(35, 38, 41), text(239, 240, 241), selection(61, 174, 233);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor shown = group == QPalette::Disabled ? QColor(110, 113, 116) : text;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::Base, view);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::WindowText, shown);
        p.setColor(group, QPalette::ButtonText, shown);
        p.setColor(group, QPalette::Text, shown);
        p.setColor(group, QPalette::Highlight, selection);
        p.setColor(group, QPalette::HighlightedText, text);
        p.setColor(group, QPalette::Light, QColor(71, 78, 85));
        p.setColor(group, QPalette::Midlight, QColor(60, 66, 72));
        p.setColor(group, QPalette::Mid, QColor(40, 44, 48));
        p.setColor(group, QPalette::Dark, QColor(24, 27, 29));
        p.setColor(group, QPalette::Shadow, QColor(18, 20, 21));
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
    }
    return p;
}

// The application's palette replaced for one scope.
class ApplicationPaletteScope {
public:
    explicit ApplicationPaletteScope(const QPalette& palette) : m_before(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPaletteScope() { QApplication::setPalette(m_before); }
    ApplicationPaletteScope(const ApplicationPaletteScope&) = delete;
    ApplicationPaletteScope& operator=(const ApplicationPaletteScope&) = delete;

private:
    QPalette m_before;
};
