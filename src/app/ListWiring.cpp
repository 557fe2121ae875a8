#include "app/ListWiring.h"

#include "app/MainWindow.h"
#include "platform/FileDialogs.h"
#include "tracklist/AddFolderWindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

ListWiring::ListWiring(MainWindow& window, TrackListModel& trackList, std::unique_ptr<FileDialogs> dialogs,
                       LengthReader readLength, QObject* parent)
    : QObject(parent), m_window(window), m_dialogs(std::move(dialogs)),
      m_commands(trackList, *m_dialogs, readLength, [this](const QString& title) { m_window.setWindowTitle(title); }),
      m_adding(trackList, *m_dialogs, readLength),
      m_import(
          trackList, *m_dialogs, readLength, [this](const QString& title) { m_window.setWindowTitle(title); },
          [this] { m_window.Label13->clear(); })
{
    connectControls(window);
}

ListWiring::~ListWiring()
{
    // The add-directory window is modeless and outlives no main window: its Ok would add to a list
    // that is gone.
    if (m_form1)
        delete m_form1.data();
}

void ListWiring::connectControls(MainWindow& w)
{
    // Each command's button and menu item do exactly the same thing.
    const auto both = [this](QPushButton* button, QAction* item, auto command) {
        connect(button, &QPushButton::clicked, this, command);
        connect(item, &QAction::triggered, this, command);
    };
    both(w.Command2, w.mnuopen, [this] { m_commands.loadList(); });
    both(w.Command5, w.mnusave, [this] { m_commands.saveList(); });
    both(w.Command6, w.mnunew, [this] { m_commands.newList(); });
    both(w.Command8, w.mnuaddfile, [this] { m_adding.addFile(); });
    both(w.Command3, w.mmnuadddir, [this] { showAddDir(); });
    connect(w.mnuimport, &QAction::triggered, this, [this] { m_import.importList(); });
    // "Allow track time reads" only turns its check mark over (a checkable action does that itself);
    // the state is stored with the next settings write.
}

AddFolderWindow* ListWiring::addDirWindow() const
{
    return m_form1;
}

void ListWiring::showAddDir()
{
    if (!m_form1) {
        m_form1 = new AddFolderWindow;
        connect(m_form1, &AddFolderWindow::filesChosen, this,
                [this](const QString& folder, const QStringList& names) { m_adding.addFolderFiles(folder, names); });
    }
    m_form1->show();
    m_form1->raise();
    m_form1->activateWindow();
}
