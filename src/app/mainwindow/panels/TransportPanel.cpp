/*
 * Builds a frame with three picture buttons in a column and a ">>" button under them, and turns
 * clicks into the panel's signals. The picture buttons come from one table, which pairs an icon
 * with a role text and the signal to emit. Nothing here keeps playback state, and a click is
 * dropped while a modal window blocks its button.
 */
#include "app/mainwindow/panels/TransportPanel.h"

#include "tracklist/MarkIcons.h"
#include "ui/Twips.h"
#include "ui/WidgetLook.h"
#include "ui/Windows.h"

#include <QPushButton>
#include <QToolButton>
#include <array>

TransportPanel::TransportPanel(const ui::TwipsScale& scale, QWidget* parent) : QFrame(parent)
{
    ui::named(this, QStringLiteral("Frame4"), QStringLiteral("Transport"));
    setFrameStyle(QFrame::Box | QFrame::Sunken);

    struct PictureButton {
        TrackMark picture;
        const char* role;
        void (TransportPanel::*clicked)();
    };
    // The buttons show the marks they give a track entry.
    const std::array<PictureButton, 3> buttons{{
        {MarkPlaying, "Play", &TransportPanel::playClicked},
        {MarkPaused, "Pause", &TransportPanel::pauseClicked},
        {MarkPlayed, "Stop", &TransportPanel::stopClicked},
    }};
    for (int i = 0; i < 3; ++i) {
        const QString role = QString::fromLatin1(buttons[i].role);
        auto* button = ui::named(new QToolButton(this), QStringLiteral("Picture2(%1)").arg(i), role);
        button->setToolTip(role);
        button->setIcon(QIcon(MarkIcons::draw(buttons[i].picture)));
        button->setIconSize(QSize(32, 32));
        button->setStyleSheet(QStringLiteral("QToolButton { background-color: rgb(192, 192, 192); "
                                             "border: 1px solid rgb(128, 128, 128); }"
                                             "QToolButton:pressed { border-style: inset; }"));
        // The tops fall at 300, 840 and 1380: a button is 495 high with a gap of 45 below it, and
        // the last ends at 1875, above the ">>" button at 1980.
        button->setGeometry(scale.rect(300, 300 + 540 * i, 495, 495));
        // The signal pointer is copied into the lambda because the table is gone once the
        // constructor returns.
        connect(button, &QToolButton::clicked, this, [this, button, clicked = buttons[i].clicked] {
            if (!ui::blockedByModalWindow(*button))
                emit(this->*clicked)();
        });
    }
    auto* next =
        ui::named(new QPushButton(QStringLiteral(">>"), this), QStringLiteral("Command7"), QStringLiteral(">>"));
    next->setFont(look::sansSerif(8.25, true));
    next->setGeometry(scale.rect(180, 1980, 735, 285));
    connect(next, &QPushButton::clicked, this, [this, next] {
        if (!ui::blockedByModalWindow(*next))
            emit nextClicked();
    });
}
