// The lower panel of the main window: the black band and the five navy frames on it.
#include "ui/WidgetLook.h"
#include "app/MainWindow.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

namespace {
// Local to this source through the unnamed namespace. MainWindow.cpp has the same helper, so
// joining the two sources into one would define it twice.
template <typename W> W* named(W* widget, const QString& name, const QString& accessibleName)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// The caption also serves as the accessible name. Controls put into the frame are placed from its
// own top left corner, so their tops have to leave room for the caption line.
QGroupBox* navyFrame(QWidget* parent, const QString& name, const QString& caption, QRect rect)
{
    auto* frame = named(new look::NavyFrame(caption, parent), name, caption);
    frame->setGeometry(rect);
    return frame;
}

// Caption and accessible name are separate, so a label showing a changing figure can be announced
// by its meaning, as Label10 is.
QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QString& accessibleName,
              const QColor& colour, QRect rect)
{
    auto* result = named(new QLabel(caption, parent), name, accessibleName);
    look::setTextColour(result, colour);
    result->setGeometry(rect);
    return result;
}
} // namespace

// The frames are siblings of the black band, not its children, so their places are client area
// coordinates. They form three columns with 30 twips between them: 30 to 3330, 3360 to 6570 and
// 6600 to 9810.
void MainWindow::buildLowerPanel(QWidget* area)
{
    Label14 = named(new QLabel(area), QStringLiteral("Label14"), QStringLiteral("Lower panel"));
    look::setBackground(Label14, Qt::black);
    // Reaches from 5790 to 8055 and so crosses the foot of the track list (5835) and Gauge1
    // (7590), both created earlier. Without the lowering below, the band would cover them. The
    // client area cuts it off at 7845.
    Label14->setGeometry(twipsRect(30, 5790, 9825, 2265));
    // Behind every other control, as the panel's backdrop.
    Label14->lower();

    buildFrame1(area);

    Frame5 = navyFrame(area, QStringLiteral("Frame5"), QStringLiteral("Play Modes"), twipsRect(3360, 5835, 1725, 1035));
    // The position in this array is the index in Option2 and in the object name.
    const std::array<QString, 3> modes{QStringLiteral("Normal"), QStringLiteral("Single File Play"),
                                       QStringLiteral("Random")};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons exclude each other among those with the same parent. With Frame5 as
        // parent, choosing a play mode leaves the completion action in Frame1 alone.
        auto* option = named(new QRadioButton(modes[i], Frame5), QStringLiteral("Option2(%1)").arg(i), modes[i]);
        look::setTextColour(option, look::White);
        option->setGeometry(twipsRect(45, 270 + 225 * i, 1635, 195));
        Option2[i] = option;
    }
    // Qt checks no radio button by itself, so without this line no mode would be chosen at the
    // start.
    Option2[0]->setChecked(true);

    Frame6 = navyFrame(area, QStringLiteral("Frame6"), QStringLiteral("Play Speed"), twipsRect(5115, 5835, 1455, 1035));
    Command10 =
        named(new QPushButton(QStringLiteral("Reset"), Frame6), QStringLiteral("Command10"), QStringLiteral("Reset"));
    Command10->setFont(look::sansSerif(8.25));
    Command10->setGeometry(twipsRect(90, 270, 690, 285));
    Label10 = label(Frame6, QStringLiteral("Label10"), QStringLiteral("100%"), QStringLiteral("Play speed figure"),
                    look::Yellow, twipsRect(855, 315, 555, 240));
    Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // F stands at the slider's low end and Label12's S at its high end, so the slider's value
    // grows towards S.
    Label11 = label(Frame6, QStringLiteral("Label11"), QStringLiteral("F"), QStringLiteral("F"), look::White,
                    twipsRect(45, 630, 150, 375));
    Slider2 = named(new QSlider(Qt::Horizontal, Frame6), QStringLiteral("Slider2"), QStringLiteral("Play speed"));
    // The range goes before the value: a new QSlider ends at 99 and would cut 100 down to 99. The
    // limits lie 99 to either side of 100, and zero cannot be reached.
    Slider2->setRange(1, 199);
    // Agrees with the "100%" that Label10 starts with. The two are not connected here, so a change
    // to one start value needs the other changed too.
    Slider2->setValue(100);
    Slider2->setSingleStep(1);
    // A page step from 150 stops at 199, not 200, because the slider holds its value within the
    // range.
    Slider2->setPageStep(50);
    Slider2->setTickInterval(25);
    Slider2->setTickPosition(QSlider::TicksBelow);
    Slider2->setGeometry(twipsRect(180, 630, 1095, 375));
    Label12 = label(Frame6, QStringLiteral("Label12"), QStringLiteral("S"), QStringLiteral("S"), look::White,
                    twipsRect(1260, 630, 150, 375));

    // As wide as the two frames above it together: 3360 + 3210 = 6570 is also the right edge of
    // Frame6, and 6870 is where both of them end.
    Frame3 =
        navyFrame(area, QStringLiteral("Frame3"), QStringLiteral("Progress Bar"), twipsRect(3360, 6870, 3210, 675));
    Label3 = label(Frame3, QStringLiteral("Label3"), QStringLiteral("Intensity"), QStringLiteral("Intensity"),
                   look::White, twipsRect(60, 315, 915, 255));
    Intence = named(new QScrollBar(Qt::Horizontal, Frame3), QStringLiteral("Intence"), QStringLiteral("Intensity"));
    // Set before the value for the same reason as on Slider2: the default maximum of 99 would turn
    // 255 into 99.
    Intence->setRange(0, 255);
    Intence->setSingleStep(1);
    Intence->setPageStep(10);
    Intence->setValue(255);
    // Label3 reaches to 60 + 915 = 975, under the bar's left end at 855. The bar is created later
    // and so stays on top.
    Intence->setGeometry(twipsRect(855, 315, 810, 225));
    Label4 = label(Frame3, QStringLiteral("Label4"), QStringLiteral("HUE"), QStringLiteral("HUE"), look::White,
                   twipsRect(1890, 315, 435, 255));
    Hue = named(new QScrollBar(Qt::Horizontal, Frame3), QStringLiteral("Hue"), QStringLiteral("HUE"));
    Hue->setRange(0, 255);
    Hue->setSingleStep(1);
    // The same as the single step, so a click in the trough moves the value by one, where Intence
    // moves by ten.
    Hue->setPageStep(1);
    Hue->setValue(0);
    Hue->setGeometry(twipsRect(2340, 315, 795, 225));

    buildFrame2(area);
}

void MainWindow::buildFrame1(QWidget* area)
{
    Frame1 = navyFrame(area, QStringLiteral("Frame1"), QStringLiteral("Action On Play Mode Completion"),
                       twipsRect(30, 5850, 3300, 1710));
    struct OptionPlace {
        const char* caption;
        const char* tip;
        int top;
        int width;
        QColor colour;
    };
    // Index 3 stands above index 2.
    const OptionPlace options[] = {
        {"Stop Playing", "Stop play back according to the play mode and timed play mode", 420, 1590, look::White},
        {"Repeat (STOP on timer)", "Repeat but timed play controls will over-ride by stopping play back", 690, 3120,
         look::White},
        {"Shutdown Computer", "Shutdown on completion of play mode and timeed play settings", 1215, 2085,
         look::LightRed},
        {"Repeat (SHUTDOWN on timer)", "Repeat but timed play control will shutdown computer", 945, 3120,
         look::LightRed},
    };
    // The row number becomes the index in Option1 and in the object name. To move an option on
    // screen change its top, not its row: the tops 420, 690, 945 and 1215 belong to indexes 0, 1,
    // 3 and 2.
    for (int i = 0; i < 4; ++i) {
        const QString caption = QString::fromLatin1(options[i].caption);
        auto* option = named(new QRadioButton(caption, Frame1), QStringLiteral("Option1(%1)").arg(i), caption);
        option->setToolTip(QString::fromLatin1(options[i].tip));
        look::setTextColour(option, options[i].colour);
        // The widths differ for the sake of index 2, which shares its line with Check1: 120 + 2085
        // = 2205 is exactly where Check1 begins.
        option->setGeometry(twipsRect(120, options[i].top, options[i].width, 195));
        Option1[i] = option;
    }
    // One option has to be checked explicitly, and the one chosen here does not shut the computer
    // down.
    Option1[0]->setChecked(true);
    Check1 = named(new QCheckBox(QStringLiteral("FORCE"), Frame1), QStringLiteral("Check1"), QStringLiteral("FORCE"));
    look::setTextColour(Check1, look::Yellow);
    // Starts greyed out, and the window itself never enables it.
    Check1->setEnabled(false);
    Check1->setGeometry(twipsRect(2205, 1215, 1020, 195));
}

// Holds two independent limits: the count-down in the upper half (Check2, Label2, Text2[2] and
// [3]) and the finish time in the lower (Check3, Label7, Text2[0] and [1]). Check boxes do not
// exclude each other, so both can be on.
void MainWindow::buildFrame2(QWidget* area)
{
    Frame2 = navyFrame(area, QStringLiteral("Frame2"), QStringLiteral("Timed Play"), twipsRect(6600, 5835, 3210, 1710));

    Label8 = label(Frame2, QStringLiteral("Label8"), QStringLiteral("00:00:00"), QStringLiteral("Time of day"),
                   look::Olive, twipsRect(2385, 45, 750, 195));
    Label8->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The clock sits on the frame's caption line, and a background of its own covers what the
    // frame paints there.
    look::setBackground(Label8, look::Navy);

    struct LabelPlace {
        const char* caption;
        int left, top, width;
        bool centred;
    };
    // The row number is the index in Label1. Each HH or MM stands 225 twips above its box, and
    // label i + 1 belongs to Text2[i]: Label1[4] at 270 is over Text2[3] at 495.
    const LabelPlace labels[] = {
        {"Count Down", 90, 315, 1125, false}, {"HH", 2385, 855, 360, true}, {"MM", 2745, 855, 360, true},
        {"MM", 2745, 270, 360, true},         {"HH", 2385, 270, 360, true}, {"Time Remaining", 90, 900, 1620, false},
    };
    for (int i = 0; i < 6; ++i) {
        const LabelPlace& place = labels[i];
        const QString caption = QString::fromLatin1(place.caption);
        Label1[i] = label(Frame2, QStringLiteral("Label1(%1)").arg(i), caption, caption, look::White,
                          twipsRect(place.left, place.top, place.width, 195));
        if (place.centred)
            Label1[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    Label2 = label(Frame2, QStringLiteral("Label2"), QStringLiteral("00:00:00"), QStringLiteral("Count down time left"),
                   look::Olive, twipsRect(1530, 315, 750, 195));
    // Label1[5] reaches to 90 + 1620 = 1710, beyond this label's left edge at 1530, so the figure
    // has to be created after it to lie on top.
    Label7 = label(Frame2, QStringLiteral("Label7"), QStringLiteral("00:00:00"), QStringLiteral("Finish time left"),
                   look::Olive, twipsRect(1530, 900, 750, 195));

    struct BoxPlace {
        const char* text;
        const char* role;
        int left, top;
    };
    // The row number is the index in Text2. The finish pair runs hours, minutes, but the
    // count-down pair runs minutes, hours. The starting texts make a count-down of one hour,
    // 01:00.
    const BoxPlace boxes[] = {
        {"00", "Finish hours", 2385, 1080},
        {"00", "Finish minutes", 2745, 1080},
        {"00", "Count down minutes", 2745, 495},
        {"01", "Count down hours", 2385, 495},
    };
    for (int i = 0; i < 4; ++i) {
        auto* box = named(new QLineEdit(QString::fromLatin1(boxes[i].text), Frame2), QStringLiteral("Text2(%1)").arg(i),
                          QString::fromLatin1(boxes[i].role));
        // Limits the length, not the content: code that reads a box can meet empty text, letters
        // or a number such as 99.
        box->setMaxLength(2);
        box->setFont(look::courierNew(9.75));
        // 2385 + 375 = 2760 passes the minutes box at 2745 by 15 twips, so the borders of a pair
        // meet without a gap.
        box->setGeometry(twipsRect(boxes[i].left, boxes[i].top, 375, 285));
        Text2[i] = box;
    }

    Check2 = named(new QCheckBox(QStringLiteral("Play for max time"), Frame2), QStringLiteral("Check2"),
                   QStringLiteral("Play for max time"));
    look::setTextColour(Check2, look::White);
    Check2->setGeometry(twipsRect(90, 540, 1935, 255));
    Command1 = named(new QPushButton(QStringLiteral("R"), Frame2), QStringLiteral("Command1"), QStringLiteral("R"));
    Command1->setFont(look::sansSerif(8.25));
    Command1->setGeometry(twipsRect(2070, 540, 240, 240));
    Check3 = named(new QCheckBox(QStringLiteral("Finish at latest"), Frame2), QStringLiteral("Check3"),
                   QStringLiteral("Finish at latest"));
    look::setTextColour(Check3, look::White);
    Check3->setGeometry(twipsRect(90, 1125, 1710, 240));
    Check4 = named(new QCheckBox(QStringLiteral("Wait for track to end"), Frame2), QStringLiteral("Check4"),
                   QStringLiteral("Wait for track to end"));
    look::setTextColour(Check4, look::Green);
    // The only one of the three check boxes that starts on; neither time limit is active until the
    // user or the settings turn it on.
    Check4->setChecked(true);
    Check4->setGeometry(twipsRect(90, 1440, 2220, 195));
}
