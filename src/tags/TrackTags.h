#pragma once

#include <QString>
#include <QStringList>

namespace tags {

// What an MP3 file's ID3 tags say about it; an empty field is one no tag has.
struct TrackTags {
    QString title;
    QStringList artists;
    QString album;

    friend bool operator==(const TrackTags&, const TrackTags&) = default;
};

// The tags of an MP3 file: each field from the ID3v2 tag, else from the ID3v1 tag at the end. A file that is not
// MP3, has no tags or cannot be read gives empty fields. Reads the tag at the start, the first audio frame and
// the last 128 bytes, a few milliseconds for a local file; blocks for that long. Any thread.
TrackTags readTrackTags(const QString& path);

} // namespace tags
