#include "platform/media/LengthProbe.h"

#include "platform/media/Decoder.h"

#include <QFile>

void LengthProbe::setFileName(const QString& path)
{
    m_duration = 0.0;
    const auto decoder = media::openDecoder(QFile::encodeName(path).toStdString());
    if (decoder)
        m_duration = static_cast<double>(decoder->lengthFrames()) / decoder->format().sampleRate;
}
