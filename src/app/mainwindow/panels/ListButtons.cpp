/*
 * Makes the list buttons from one table, whose rows give the place and the signal of each button,
 * and passes a click on as that signal unless a modal window blocks it.
 */
#include "app/mainwindow/panels/ListButtons.h"

#include "ui/Twips.h"
#include "ui/Windows.h"

#include <QPushButton>

ListButtons::ListButtons(const ui::TwipsScale& scale, QWidget* area) : QObject(area)
{
    struct ButtonPlace {
        const char* objectName;
        const char* caption;
        int top;
        int height;
        void (ListButtons::*clicked)();
    };
    const ButtonPlace buttons[] = {
        {"Command6", "New List", 3390, 405, &ListButtons::newListClicked},
        {"Command2", "Load List", 3780, 405, &ListButtons::loadListClicked},
        {"Command5", "Save List", 4170, 405, &ListButtons::saveListClicked},
        {"Command8", "Add File", 4620, 405, &ListButtons::addFileClicked},
        {"Command3", "Add Dir", 5010, 405, &ListButtons::addFolderClicked},
        {"Command4", "EXIT", 5475, 360, &ListButtons::exitClicked},
    };
    for (const ButtonPlace& place : buttons) {
        const QString caption = QString::fromLatin1(place.caption);
        auto* button = ui::named(new QPushButton(caption, area), QString::fromLatin1(place.objectName), caption);
        button->setGeometry(scale.rect(8760, place.top, 1095, place.height));
        // The signal pointer is copied out of the row because the table is gone once the
        // constructor returns. `this` as context ends the connection with this object.
        connect(button, &QPushButton::clicked, this, [this, button, clicked = place.clicked] {
            if (!ui::blockedByModalWindow(*button))
                emit(this->*clicked)();
        });
    }
}
