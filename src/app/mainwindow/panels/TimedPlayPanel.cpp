/*
 * Lays out the timed play controls and gives access to them by Field and Display instead of by
 * widget. It does no timing: texts and colours are set from outside, and changes to the check
 * boxes and presses of "R" go out as signals without arguments. A listener therefore asks the
 * panel for the new state. Edits in the time boxes emit nothing and are seen only when fieldText()
 * is called.
 */
#include "app/mainwindow/panels/TimedPlayPanel.h"

#include "ui/Twips.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// Makes a check box whose caption also serves as its accessible name; the parent owns it.
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, const QColor& colour, QRect rect)
{
    auto* box = ui::named(new QCheckBox(caption, parent), name, caption);
    look::setTextColour(box, colour);
    box->setGeometry(rect);
    return box;
}
} // namespace

TimedPlayPanel::TimedPlayPanel(const ui::TwipsScale& scale, QWidget* parent)
    : look::NavyFrame(QStringLiteral("Timed Play"), parent)
{
    ui::named(this, QStringLiteral("Frame2"), title());

    m_timeOfDayLabel =
        look::placedValueLabel(this, QStringLiteral("Label8"), QStringLiteral("00:00:00"),
                               QStringLiteral("Time of day"), look::Olive, scale.rect(2385, 45, 750, 195));
    m_timeOfDayLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    look::setBackground(m_timeOfDayLabel, look::Navy);

    struct CaptionPlace {
        const char* caption;
        int left, top, width;
        bool centred;
    };
    const CaptionPlace captions[] = {
        {"Count Down", 90, 315, 1125, false}, {"HH", 2385, 855, 360, true}, {"MM", 2745, 855, 360, true},
        {"MM", 2745, 270, 360, true},         {"HH", 2385, 270, 360, true}, {"Time Remaining", 90, 900, 1620, false},
    };
    // The suffix of the object name is the row's position in the table, so the order of the rows
    // decides which caption is Label1(0) to Label1(5).
    for (int i = 0; i < 6; ++i) {
        const CaptionPlace& place = captions[i];
        const QString caption = QString::fromLatin1(place.caption);
        QLabel* shown = look::placedLabel(this, QStringLiteral("Label1(%1)").arg(i), caption, caption, look::White,
                                          scale.rect(place.left, place.top, place.width, 195));
        if (place.centred)
            shown->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    m_countDownLeftLabel =
        look::placedValueLabel(this, QStringLiteral("Label2"), QStringLiteral("00:00:00"),
                               QStringLiteral("Count down time left"), look::Olive, scale.rect(1530, 315, 750, 195));
    m_finishTimeLeftLabel =
        look::placedValueLabel(this, QStringLiteral("Label7"), QStringLiteral("00:00:00"),
                               QStringLiteral("Finish time left"), look::Olive, scale.rect(1530, 900, 750, 195));

    struct BoxPlace {
        Field field;
        const char* text;
        const char* role;
        int left, top;
    };
    // Unlike the captions, these rows are tied to their Field, which gives both the object name
    // and the slot in m_timeBoxes. The rows can stand in any order, but there must be one for each
    // Field, or its slot stays null.
    const BoxPlace boxes[] = {
        {Field::FinishHours, "00", "Finish hours", 2385, 1080},
        {Field::FinishMinutes, "00", "Finish minutes", 2745, 1080},
        {Field::CountDownMinutes, "00", "Count down minutes", 2745, 495},
        {Field::CountDownHours, "01", "Count down hours", 2385, 495},
    };
    for (const BoxPlace& place : boxes) {
        auto* box =
            ui::named(new QLineEdit(QString::fromLatin1(place.text), this),
                      QStringLiteral("Text2(%1)").arg(static_cast<int>(place.field)), QString::fromLatin1(place.role));
        box->setMaxLength(2);
        box->setFont(look::courierNew(9.75));
        // The boxes are 375 wide but start 360 apart (2385 and 2745), so hours and minutes overlap
        // by 15 twips.
        box->setGeometry(scale.rect(place.left, place.top, 375, 285));
        m_timeBoxes[static_cast<size_t>(place.field)] = box;
    }

    m_countDownBox = checkBox(this, QStringLiteral("Check2"), QStringLiteral("Play for max time"), look::White,
                              scale.rect(90, 540, 1935, 255));
    auto* restart =
        ui::named(new QPushButton(QStringLiteral("R"), this), QStringLiteral("Command1"), QStringLiteral("R"));
    restart->setFont(look::sansSerif(8.25));
    restart->setGeometry(scale.rect(2070, 540, 240, 240));
    m_finishBox = checkBox(this, QStringLiteral("Check3"), QStringLiteral("Finish at latest"), look::White,
                           scale.rect(90, 1125, 1710, 240));
    m_waitForTrackEndBox = checkBox(this, QStringLiteral("Check4"), QStringLiteral("Wait for track to end"),
                                    look::Green, scale.rect(90, 1440, 2220, 195));
    // Set before the connections below, so the default is not reported as a click.
    m_waitForTrackEndBox->setChecked(true);

    // toggled, not clicked: a screen reader's press toggles a check box without a click, and it is a
    // click all the same. Code that sets a box without meaning a click blocks the box's signals.
    connect(m_countDownBox, &QCheckBox::toggled, this, &TimedPlayPanel::countDownClicked);
    connect(m_finishBox, &QCheckBox::toggled, this, &TimedPlayPanel::finishClicked);
    // "R" is a plain push button with no state to toggle, so clicked is the right signal here.
    connect(restart, &QPushButton::clicked, this, &TimedPlayPanel::restartClicked);
    // This box can be grey, and a click from grey to checked toggles nothing: its state is what changes.
    connect(m_waitForTrackEndBox, &QCheckBox::stateChanged, this, &TimedPlayPanel::waitForTrackEndClicked);
}

QString TimedPlayPanel::fieldText(Field field) const
{
    // Returns the text as it stands, which may be empty or not a number; the caller has to parse
    // it.
    return m_timeBoxes[static_cast<size_t>(field)]->text();
}

void TimedPlayPanel::setFieldText(Field field, const QString& text)
{
    // For example, "123" raises the limit from 2 to 3 before it is set, because QLineEdit cuts a
    // text longer than its limit. The limit is never lowered again, so that box then also accepts
    // three typed characters.
    QLineEdit* box = m_timeBoxes[static_cast<size_t>(field)];
    // The limit is for typing; a stored text comes back whole, or the next write would cut it.
    if (text.size() > box->maxLength())
        box->setMaxLength(static_cast<int>(text.size()));
    box->setText(text);
}

bool TimedPlayPanel::countDownChecked() const
{
    return m_countDownBox->isChecked();
}

bool TimedPlayPanel::finishChecked() const
{
    return m_finishBox->isChecked();
}

bool TimedPlayPanel::waitForTrackEnd() const
{
    // Qt counts a grey box as checked, so this is true for grey as well. Use
    // waitForTrackEndState() to tell the two apart.
    return m_waitForTrackEndBox->isChecked();
}

Qt::CheckState TimedPlayPanel::waitForTrackEndState() const
{
    return m_waitForTrackEndBox->checkState();
}

void TimedPlayPanel::setWaitForTrackEndState(Qt::CheckState state)
{
    QCheckBox* box = m_waitForTrackEndBox;
    // Needed before the click below: clicking a box that already has the wanted state would move
    // it away from that state.
    if (state == box->checkState())
        return;
    // From unchecked to checked neither side is grey, so the box is clicked and
    // waitForTrackEndClicked goes out. From grey to checked the other branch runs and nothing is
    // emitted.
    if (state != Qt::PartiallyChecked && box->checkState() != Qt::PartiallyChecked) {
        box->click();
    } else {
        // Blocks the box's signals until the end of this scope, so it has to stand before the
        // state is set.
        const QSignalBlocker quiet(box);
        box->setCheckState(state);
    }
}

QLabel* TimedPlayPanel::displayLabel(Display display) const
{
    // There is no default case, so a compiler can warn when a new Display is not handled. The
    // return after the switch covers a value outside the enumeration, so callers never get null.
    switch (display) {
    case Display::TimeOfDay:
        return m_timeOfDayLabel;
    case Display::CountDown:
        return m_countDownLeftLabel;
    case Display::FinishTime:
        return m_finishTimeLeftLabel;
    }
    return m_timeOfDayLabel;
}

void TimedPlayPanel::setDisplayText(Display display, const QString& text)
{
    look::setValueText(displayLabel(display), text);
}

void TimedPlayPanel::setDisplayColour(Display display, const QColor& colour)
{
    QLabel* label = displayLabel(display);
    // This is a copy, so the label changes only when the palette is set back at the end.
    QPalette pal = label->palette();
    // The Disabled group is left alone, so a disabled label keeps its own text colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::WindowText, colour);
    label->setPalette(pal);
}
