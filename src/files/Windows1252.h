#pragma once

#include <QByteArrayView>
#include <QString>

// The code page that text made on Windows in Western Europe is written in.
namespace windows1252 {

// One character per byte; the five bytes the code page leaves undefined give the C1 control of the same value.
QString decode(QByteArrayView bytes);

// One byte's character.
QChar character(unsigned char byte);

} // namespace windows1252
