/*
 * Defines the lcMedia category, whose QtInfoMsg threshold silences qCDebug by default.
 */
#include "lengths/MediaLog.h"

Q_LOGGING_CATEGORY(lcMedia, "quorvane.media", QtInfoMsg)
