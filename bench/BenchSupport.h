#pragma once

// Small helpers shared by the benchmark programs (header only: every bench/*.cpp is its own program).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace bench {

// Takes "--name=value" out of argv (so Google Benchmark does not see it) and returns the value.
inline std::string takeOption(int& argc, char** argv, const char* name)
{
    const std::string prefix = std::string("--") + name + "=";
    std::string value;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            value = argv[i] + prefix.size();
        else
            argv[out++] = argv[i];
    }
    argc = out;
    argv[argc] = nullptr;
    return value;
}

// Peak resident set of this process so far, in MiB.
inline double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One line of a corpus manifest: "file<TAB>kind<TAB>rate<TAB>frames".
struct CorpusFile {
    QString path;
    QString kind;
    int rate = 0;
    std::int64_t frames = 0;
};

inline std::vector<CorpusFile> readManifest(const QString& dir)
{
    std::vector<CorpusFile> files;
    QFile manifest(dir + QStringLiteral("/manifest.tsv"));
    if (!manifest.open(QIODevice::ReadOnly))
        return files;
    while (!manifest.atEnd()) {
        const QStringList cols = QString::fromUtf8(manifest.readLine()).trimmed().split(QLatin1Char('\t'));
        if (cols.size() != 4)
            continue;
        files.push_back({dir + QLatin1Char('/') + cols[0], cols[1], cols[2].toInt(), cols[3].toLongLong()});
    }
    return files;
}

} // namespace bench
