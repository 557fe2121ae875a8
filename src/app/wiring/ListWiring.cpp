/*
 * Routes the list buttons and menu items to three workers, for load, save and new, for adding, and
 * for importing, which share one entry appender and one set of file dialogs. The add-folder window
 * is made on demand and feeds its chosen files to the adding worker. openingTargets() offers the
 * same workers to callers outside as a bundle of callbacks that may be kept longer than this
 * object.
 */
#include "app/wiring/ListWiring.h"

#include "app/mainwindow/MainMenu.h"
#include "app/mainwindow/panels/ListButtons.h"
#include "platform/FileDialogs.h"
#include "tracklist/AddFolderWindow.h"

#include <QPointer>

// The workers take the dialogs by reference and the callbacks from m_hooks, since the hooks
// parameter has been moved from by then. Both members must therefore stay declared before the
// workers in the class, as members are initialised in declaration order. The length reader is
// copied rather than moved because each worker and m_readLength needs one.
ListWiring::ListWiring(ListButtons& buttons, MainMenu& menu, EntryAppender& entries,
                       std::unique_ptr<FileDialogs> dialogs, LengthReader readLength, Hooks hooks, QObject* parent)
    : QObject(parent), m_hooks(std::move(hooks)), m_readLength(readLength), m_dialogs(std::move(dialogs)),
      m_commands(entries, *m_dialogs, readLength, m_hooks.setWindowTitle),
      m_adding(entries, *m_dialogs, readLength, m_hooks.showStatus),
      m_import(entries, *m_dialogs, readLength, m_hooks.setWindowTitle, m_hooks.clearTimeRemaining)
{
    connectControls(buttons, menu);
}

ListWiring::~ListWiring() = default;

void ListWiring::connectControls(ListButtons& buttons, MainMenu& menu)
{
    // Each command's button and menu item do exactly the same thing.
    const auto both = [&](auto buttonClicked, auto menuChosen, auto command) {
        connect(&buttons, buttonClicked, this, command);
        connect(&menu, menuChosen, this, command);
    };
    both(&ListButtons::loadListClicked, &MainMenu::loadListRequested, [this] { m_commands.loadList(); });
    both(&ListButtons::saveListClicked, &MainMenu::saveListRequested, [this] { m_commands.saveList(); });
    both(&ListButtons::newListClicked, &MainMenu::newListRequested, [this] { m_commands.newList(); });
    both(&ListButtons::addFileClicked, &MainMenu::addFileRequested, [this] { m_adding.addFile(); });
    both(&ListButtons::addFolderClicked, &MainMenu::addFolderRequested, [this] { showAddFolderWindow(); });
    connect(&menu, &MainMenu::importRequested, this, [this] { m_import.importList(); });
}

AddFolderWindow* ListWiring::addFolderWindow() const
{
    return m_addFolderWindow.get();
}

void ListWiring::showAddFolderWindow()
{
    if (!m_addFolderWindow) {
        // Connections are made only along with a new window; doing so for one already open would
        // add the chosen files twice.
        m_addFolderWindow.reset(new AddFolderWindow);
        connect(m_addFolderWindow.get(), &AddFolderWindow::filesChosen, this,
                [this](const QString& folder, const QStringList& names) { m_adding.addFolderFiles(folder, names); });
        if (m_hooks.showListingProgress)
            m_hooks.showListingProgress(m_addFolderWindow->listing());
    }
    ui::bringToFront(*m_addFolderWindow);
}

opening::Targets ListWiring::openingTargets(std::function<void()> play)
{
    // The callbacks capture this guarded pointer instead of the bare object. It turns null when
    // the object is destroyed, so a late call falls through its check. The play callback is passed
    // on as given, without that guard.
    const QPointer<ListWiring> wiring(this);
    opening::Targets targets{[wiring](const QString& name, const ListFileContents& contents) {
                                 if (wiring)
                                     wiring->m_commands.loadList(name, contents);
                             },
                             [wiring](const QString& name) {
                                 if (wiring)
                                     wiring->m_adding.addFile(name);
                             },
                             [wiring](const QString& name, const ListFileContents& contents) {
                                 if (wiring)
                                     wiring->m_import.importList(name, contents);
                             },
                             [wiring](const QString& folder, const QStringList& names) {
                                 if (wiring)
                                     wiring->m_adding.addFolderFiles(folder, names);
                             },
                             std::move(play)};
    targets.appendList = [wiring](const ListFileContents& contents) {
        if (wiring)
            wiring->m_commands.appendList(contents);
    };
    targets.addFiles = [wiring](const QStringList& paths) {
        if (wiring)
            wiring->m_adding.addFiles(paths);
    };
    targets.report = [wiring](const QString& line) {
        if (wiring)
            wiring->showStatus(line);
    };
    targets.readLength = m_readLength;
    return targets;
}

void ListWiring::showStatus(const QString& line)
{
    // The hook may be left unset, and calling an empty std::function would throw.
    if (m_hooks.showStatus)
        m_hooks.showStatus(line);
}
