/*
 * Builds the File and Help menus and the track list's pop-up once, in the constructor, and turns a
 * chosen item into one of the class's signals. Two local helpers do the repeated work: one adds an
 * item and ties it to a signal, the other adds a nested menu. Nothing here acts on a choice; that
 * is left to whoever is connected. The check item differs: it emits no signal, and its state is
 * read and set through the two accessors.
 */
#include "app/mainwindow/MainMenu.h"

#include "ui/Windows.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// The window is also the QObject parent, so this object goes with it and the lambdas below may
// hold a reference to it.
MainMenu::MainMenu(QMainWindow& window) : QObject(&window)
{
    // `chosen` points to the signal to emit; a null one leaves the item unconnected. The action is
    // returned so that the caller can add a shortcut or make it checkable.
    const auto item = [this, &window](QMenu* menu, const char* objectName, const QString& caption,
                                      void (MainMenu::*chosen)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(objectName));
        if (chosen)
            connect(action, &QAction::triggered, this, [this, &window, chosen] {
                // Tested when the item is chosen, not when the menu is built. A blocked choice is
                // dropped, not kept for later.
                if (!ui::blockedByModalWindow(window))
                    emit(this->*chosen)();
            });
        return action;
    };
    const auto subMenu = [](QMenu* parent, const char* objectName, const QString& caption) {
        QMenu* menu = parent->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(objectName));
        return menu;
    };

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));
    item(file, "mnunew", QStringLiteral("&New MP3 Play List"), &MainMenu::newListRequested);
    item(file, "mnuquick", QStringLiteral("Quick Open Album List..."), &MainMenu::albumListRequested);
    item(file, "mnuquickopencovers", QStringLiteral("Quick Open With Covers..."), &MainMenu::coverBrowserRequested);
    item(file, "mnumakealbumlists", QStringLiteral("&Make Album Lists..."), &MainMenu::makeAlbumListsRequested);
    file->addSeparator();
    item(file, "mnuopen", QStringLiteral("&Open MP3 Play List..."), &MainMenu::loadListRequested);
    item(file, "mnusave", QStringLiteral("&Save MP3 Play List..."), &MainMenu::saveListRequested);
    file->addSeparator();
    item(file, "mnuaddfile", QStringLiteral("Add &File..."), &MainMenu::addFileRequested);
    item(file, "mmnuadddir", QStringLiteral("Add &Dir..."), &MainMenu::addFolderRequested);
    file->addSeparator();
    QMenu* import = subMenu(file, "mnuimportsm", QStringLiteral("&Import"));
    item(import, "mnuimport", QStringLiteral("&WinAMP List..."), &MainMenu::importRequested);
    file->addSeparator();
    QMenu* preferences = subMenu(file, "mnupref", QStringLiteral("&Preferences"));
    item(preferences, "mnuselectalbumfolder", QStringLiteral("&Set Album Folder..."), &MainMenu::albumFolderRequested);
    // Only turns its check mark over (a checkable action does that itself); the state is stored
    // with the next settings write.
    m_allowLengthReadsAction = item(preferences, "mnuttr", QStringLiteral("Allow track time reads"), nullptr);
    m_allowLengthReadsAction->setCheckable(true);
    file->addSeparator();
    item(file, "mnuexit", QStringLiteral("E&xit"), &MainMenu::exitRequested);

    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    // The key triggers the same action as the mouse, so the modal window test covers F1 too.
    item(help, "mnuhelpindex", QStringLiteral("&Index"), &MainMenu::helpRequested)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    item(help, "mnuabout", QStringLiteral("&About"), &MainMenu::aboutRequested);

    m_trackPopup = new QMenu(QStringLiteral("Popup"), &window);
    m_trackPopup->setObjectName(QStringLiteral("mnupopup"));
    item(m_trackPopup, "mnureset", QStringLiteral("&Mark as UNPLAYED"), &MainMenu::markUnplayedRequested);
    item(m_trackPopup, "mnuplay", QStringLiteral("&Mark as PLAYED"), &MainMenu::markPlayedRequested);
}

bool MainMenu::allowLengthReads() const
{
    return m_allowLengthReadsAction->isChecked();
}

void MainMenu::setAllowLengthReads(bool allowed)
{
    m_allowLengthReadsAction->setChecked(allowed);
}

void MainMenu::showTrackPopup(const QPoint& at)
{
    // popup() returns at once, unlike exec(); the choice arrives later through the items' signals.
    m_trackPopup->popup(at);
}
