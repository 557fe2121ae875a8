#include "tags/TrackTags.h"

#include "files/FileNames.h"
#include "files/RegularFile.h"
#include "files/TextLines.h"

#include <QFile>

#include <mpg123.h>

#include <memory>

namespace tags {

namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// An ID3v2 text frame may hold several strings, each ended by a NUL; libmpg123 has made them UTF-8.
QStringList v2Strings(const mpg123_string* text)
{
    if (!text || !text->p || text->fill == 0)
        return {};
    QStringList strings = QString::fromUtf8(text->p, static_cast<qsizetype>(text->fill)).split(QChar(u'\0'));
    for (QString& s : strings)
        s = s.trimmed();
    strings.removeAll(QString());
    return strings;
}

QString v2First(const mpg123_string* text)
{
    const QStringList strings = v2Strings(text);
    return strings.isEmpty() ? QString() : strings.first();
}

// An ID3v1 field is fixed-width, padded with NULs or blanks, in no declared encoding.
QString v1Field(const char* field, qsizetype width)
{
    qsizetype length = 0;
    while (length < width && field[length] != '\0')
        ++length;
    return textlines::decodeText(QByteArrayView(field, length)).trimmed();
}

bool startsWithId3v2(const QString& path)
{
    QFile file;
    return openRegularFile(file, path) && file.read(3) == "ID3";
}

} // namespace

TrackTags readTrackTags(const QString& path)
{
    if (!isRegularFile(path))
        return {};
    int error = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &error));
    if (!handle)
        return {};
    mpg123_param(handle.get(), MPG123_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open(handle.get(), filenames::diskPath(path).constData()) != MPG123_OK)
        return {};
    // The ID3v1 tag is read at open; the ID3v2 tag on the way to the first frame. That search goes on for
    // a second or more through a file that is not MP3, so it is made only behind an ID3v2 header.
    if (startsWithId3v2(path)) {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        mpg123_getformat(handle.get(), &rate, &channels, &encoding);
    }
    mpg123_id3v1* v1 = nullptr;
    mpg123_id3v2* v2 = nullptr;
    if (!(mpg123_meta_check(handle.get()) & MPG123_ID3) || mpg123_id3(handle.get(), &v1, &v2) != MPG123_OK)
        return {};

    TrackTags tags;
    if (v2) {
        tags.title = v2First(v2->title);
        tags.artists = v2Strings(v2->artist);
        tags.album = v2First(v2->album);
    }
    if (v1) {
        if (tags.title.isEmpty())
            tags.title = v1Field(v1->title, sizeof v1->title);
        if (tags.artists.isEmpty()) {
            const QString artist = v1Field(v1->artist, sizeof v1->artist);
            if (!artist.isEmpty())
                tags.artists = {artist};
        }
        if (tags.album.isEmpty())
            tags.album = v1Field(v1->album, sizeof v1->album);
    }
    return tags;
}

} // namespace tags
