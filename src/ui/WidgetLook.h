#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QStringList>

class QLabel;
class QStatusBar;
class QWidget;

// Small helpers for the look the window tables give: fonts by family and points, text colours,
// and the navy frame. They only set properties of the widget they are handed.
namespace look {

// The family is asked for first; metric-compatible fonts follow so the tables' sizes still fit.
QFont font(const QString& family, double points, bool bold = false);
QFont sansSerif(double points, bool bold = false); // "MS Sans Serif"
QFont arial(double points, bool bold = false);
QFont courierNew(double points);

// Text in the given colour; the widget paints no background of its own.
void setTextColour(QWidget* widget, const QColor& colour);
// Shows a changing value on a label whose accessible name is its role ("Track length"): the value
// goes to the accessible description too, so a screen reader reads both. Clearing a value is
// setting it to "", never QLabel::clear(), which would leave the old value described.
void setValueText(QLabel* label, const QString& text);
// A label with its object and accessible names, its text colour and its place on `parent`.
QLabel* placedLabel(QWidget* parent, const QString& objectName, const QString& text, const QString& accessibleName,
                    const QColor& colour, QRect place);
// A placed label that shows a changing value: its first text is described like every later one.
QLabel* placedValueLabel(QWidget* parent, const QString& objectName, const QString& text, const QString& role,
                         const QColor& colour, QRect place);
// Keeps a status bar's accessible description equal to the message it shows, as messages come,
// time out and are cleared; a screen reader otherwise hears only the bar's name.
void describeMessages(QStatusBar* bar);
// Background filled with the colour.
void setBackground(QWidget* widget, const QColor& colour);
// A text colour the tables fix, on a background fixed with it: fixed text on the palette's background (or
// palette text on a fixed one) is lost under a palette of the other brightness. Both colours hold in every
// state; the selection keeps the palette's own pair.
void setFixedColours(QWidget* widget, const QColor& text, const QColor& background);
// A caption frame of the lower panel: navy fill, a thin light border and a white bold caption that
// its children inherit. Painted here, not by a style sheet, which would reset the children's fonts.
class NavyFrame : public QGroupBox {
public:
    NavyFrame(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

inline const QColor Navy{0, 0, 128};
inline const QColor White{255, 255, 255};
inline const QColor Olive{128, 128, 0};
inline const QColor Yellow{255, 255, 0};
inline const QColor Green{0, 255, 0};
inline const QColor LightRed{255, 128, 128};
inline const QColor Purple{128, 0, 128};
inline const QColor Silver{192, 192, 192};
inline const QColor Black{0, 0, 0};
// The light face that dark text colours of the tables stand on when no background is given with them: the
// window colour of the usual light palettes, so that under those nothing changes.
inline const QColor LightFace{240, 240, 240};

} // namespace look
