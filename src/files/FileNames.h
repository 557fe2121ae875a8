#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QUrl;

// A file name on Linux is bytes, most often UTF-8 but not always (a name copied from an old disk or
// archive may be Latin-1). Names are carried as text whose every byte of invalid UTF-8 stands as the
// unpaired surrogate U+DC80..U+DCFF ("surrogate escape"), so any name goes from a folder or a list to
// the system and back to a list file unchanged. A name that is valid UTF-8 is plain text.
namespace filenames {

// The bytes as text: UTF-8 where it is valid (no overlong forms, no encoded surrogates, nothing past
// U+10FFFF), each other byte as U+DC00 + byte.
QString decode(QByteArrayView bytes);

// The inverse of decode: text as UTF-8, each escaped byte as itself. Any other unpaired surrogate,
// which decode never gives, becomes U+FFFD.
QByteArray encode(QStringView name);

// True when the name holds an escaped byte, that is a name that is not valid UTF-8.
bool holdsEscapedBytes(QStringView name);

// The name as shown to people and sent over D-Bus: each escaped byte (and any other unpaired surrogate) as
// U+FFFD, as file managers show it, and so is a NUL, which would end the text early on screen and on the bus.
QString displayed(QString name);

// The bytes to hand the system for a path. Its own bytes, unless it holds escaped bytes and names no
// file: then its escaped bytes read as Windows-1252, which is how a list written on Windows names a
// file that this system stores under a UTF-8 name. Looks at the disk only for a path holding escapes.
// Empty for a path holding a NUL: no name can hold one, and the bytes before it would name another file.
QByteArray diskPath(const QString& path);

// The path by the name of the file it names: for a path holding escaped bytes whose own bytes name nothing
// but whose Windows-1252 reading does (diskPath), that reading as text; any other path as it is.
QString foundName(const QString& path);

// The path as shown to people: displayed(foundName(path)), so a name written on Windows shows as the file it
// finds here. Looks at the disk only for a path holding escaped bytes.
QString shownName(const QString& path);

// True when the path names something on the disk (a file, a folder, a link to one), by its diskPath.
bool namesFile(const QString& path);

// The file: URI of a path: "file://" and its bytes (diskPath) percent-encoded as GLib's file name to URI
// conversion encodes them (sub-delimiters, ':', '@' and '/' stay as they are).
QByteArray fileUri(const QString& path);

// The path a local file URL names (file:///x; file://host/x as //host/x), its percent escapes read as a
// file name's bytes. Empty for a URL that is no local file or names no path.
QString localPath(const QUrl& url);

} // namespace filenames
