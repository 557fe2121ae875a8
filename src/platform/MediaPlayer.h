#pragma once

// The gapless join, in the words the media code uses for it:
//   open file    the file setFileName opened, heard now (the engine's current file).
//   next file    the file to be heard right after the open one with no gap, named by setNextFileName.
//   ask          nextFileWanted() (the engine's NextWanted): the open file is nearly read, its next file is due.
//   answer       setNextFileName() (the engine's queueNext): a next file, or none; every ask gets one.
//   queued       a next file the engine holds, open but not yet written.
//   written      a next file whose audio has gone to the sound output behind the open file's last frame.
//   join         where the open file's last frame meets the next file's first in the output. The join is
//                heard when the device plays it: the next file (now the joined file) is the open file from then on.
//   late change  an answer that replaces one given before, until the join is heard.
//   take back    what a late change does to a written next file: the output drops it (all but what the device
//                itself holds) and the open file is read again from there. Too late once the device holds the join.

#include <QObject>
#include <QString>

// The media component as the program sees it: one open file at a time.
// Called on the UI thread only; no call waits on a file or the sound device. Failure (a file that is not audio,
// missing, unreadable) leaves the player closed: duration() is 0 and transport calls do nothing. No call throws.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    // Opens the file and plays it from the start once open. The caller does not wait for the file: the answer,
    // whether it opened, comes as fileOpened(), maybe before this returns (a player that knows at once). Until
    // then the player is closed; Pause and Stop may come meanwhile and apply to the file once open.
    virtual void setFileName(const QString& path) = 0;
    // Whether the file named by the last setFileName opened (false while the answer is on its way). An open
    // file always has a length above 0 (a file without audio frames does not open), which is what the default
    // asks.
    virtual bool isOpen() const { return duration() > 0.0; }
    // Length of the open file in seconds; 0 while nothing is open.
    virtual double duration() const = 0;
    // Position in seconds of what has been heard, from the start of the file.
    virtual double currentPosition() const = 0;
    // Play speed, 1.0 = normal; the pitch is kept.
    virtual void setRate(double rate) = 0;
    virtual void pause() = 0;
    virtual void play() = 0;
    // Halts playback; never followed by endOfStream() for the file that was stopped.
    virtual void stop() = 0;
    // The answer to nextFileWanted(): names the next file, heard from its first sample at `rate` (an empty
    // path: none). A late change (another file, another rate or none) replaces the answer until the join is
    // heard, and nothing of a file named before is heard. The end of the open file is still reported by
    // endOfStream(), and a setFileName() with this path from its handler keeps what is already playing (the
    // joined file) instead of opening the file again.
    virtual void setNextFileName(const QString&, double /*rate*/) {}
    // Why no sound output opens, in a few words ("no sound server answers"), while play goes on silent by the
    // clock; empty while sound is heard (or before any play). Changes come with soundOutputChanged().
    virtual QString soundOutputFailure() const { return {}; }

signals:
    // The answer to the last setFileName: the file opened and plays (or waits, paused), or it cannot be played.
    // Never comes for a file named before, nor after stop().
    void fileOpened(bool opened);
    // Emitted once on the UI thread when the open file has been heard to its end.
    void endOfStream();
    // The ask: the open file will soon be read to its end; its next file may be named now with setNextFileName().
    void nextFileWanted();
    // soundOutputFailure() changed: the output was lost or did not open, or it came back.
    void soundOutputChanged();
};
