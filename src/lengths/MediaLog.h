#pragma once

#include <QLoggingCategory>

// Why a decoder or a sound output refused a file or a device (libmpg123's, libsndfile's and SDL's own words).
// Off by default; QT_LOGGING_RULES="quorvane.media.debug=true" turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
