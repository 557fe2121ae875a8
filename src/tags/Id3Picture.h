#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The pictures that MP3 files carry in their ID3v2 tag (APIC frames; PIC in version 2.2).
namespace id3picture {

// The bytes of the first picture in the ID3v2 tag that opens `bytes`: versions 2.2 to 2.4,
// unsynchronised tags and frames, extended headers. None when there is no tag or no picture, or
// the first picture is compressed, encrypted or cut short.
std::optional<QByteArray> firstPicture(QByteArrayView bytes);

// The first picture of the tag at the start of the file at `path`. Only regular files are
// opened, and only the tag is read. Any thread; blocks on the read.
std::optional<QByteArray> readFirstPicture(const QString& path);

} // namespace id3picture
