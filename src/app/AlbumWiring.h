#pragma once

#include "albums/AlbumOpener.h"
#include "tracklist/TrackLoading.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class Form2;
class Form3;
class SettingsWiring;
class TrackListModel;
class playfrm;

// The album folder and album list on the main window's menu: "Set Album Folder..." shows the
// album folder dialog Form2, "Quick Open Album List..." the album list window Form3; both modeless.
// The chosen folder goes to albumFolder in the settings and is written with the next settings
// write. UI thread only.
class AlbumWiring : public QObject {
    Q_OBJECT
public:
    AlbumWiring(playfrm& window, TrackListModel& trackList, SettingsWiring& settings, LengthReader readLength,
                QObject* parent = nullptr);
    ~AlbumWiring() override;

    // Shows Form2 at albumFolder, or brings an open one to the front.
    void showAlbumFolderDialog();
    // Shows Form3 (making it first if none is loaded), or brings it to the front.
    void showAlbumList();
    // The album list of Form3; loads the window hidden when it is not loaded.
    QStringList albumList();
    // Opens an album of the album folder into the track list.
    void openAlbum(const QString& name);

    // The open windows, if any.
    Form2* albumFolderDialog() const;
    Form3* albumListWindow() const;

private:
    Form3& loadAlbumList();

    playfrm& m_window;
    SettingsWiring& m_settings;
    AlbumOpener m_opener;
    QPointer<Form2> m_form2;
    QPointer<Form3> m_form3;
};
