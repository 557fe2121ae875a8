#include "lengths/TrackLength.h"

#include "files/FileNames.h"
#include "files/RegularFile.h"
#include "lengths/TimeFormat.h"
#include "lengths/Decoder.h"

#include <QFile>

#include <sndfile.h>

#include <memory>

namespace {

// A sound file whose header is whole but holds no audio frames: a recording that never started, or an
// encoder run on nothing. There is nothing to play, so the decoders refuse it, but its length is known.
bool holdsNoFrames(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return false;
    const QByteArray head = file.read(4);
    if (head.size() < 4)
        return false;
    // Only what starts as a WAV or an MP3 file goes to libsndfile: unknown content makes it probe for MPEG
    // audio, which prints its complaints on stderr.
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.constData());
    const bool wav = head == "RIFF" || head == "RIFX" || head == "RF64" || head == "BW64";
    const bool mp3 = head.startsWith("ID3") || (bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0);
    if (!wav && !mp3)
        return false;
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sound(
        sf_open(filenames::diskPath(path).constData(), SFM_READ, &info), &sf_close);
    return sound && info.frames == 0 && info.samplerate > 0 && info.channels > 0;
}

} // namespace

double readTrackSeconds(const QString& path)
{
    const auto decoder = media::openDecoder(filenames::diskPath(path).toStdString());
    if (!decoder || decoder->format().sampleRate <= 0)
        return 0.0;
    const double seconds = static_cast<double>(decoder->lengthFrames()) / decoder->format().sampleRate;
    // Even silence compressed as far as any codec goes takes more than a byte a second.
    const std::optional<RegularFileStatus> file = regularFileStatus(path);
    if (!(seconds > 0.0) || !file || seconds > static_cast<double>(file->size))
        return 0.0;
    return seconds;
}

QString readTrackLength(const QString& path)
{
    const double seconds = readTrackSeconds(path);
    if (seconds > 0.0)
        return formatTrackTime(seconds);
    return holdsNoFrames(path) ? formatTrackTime(0.0) : QString();
}
