// Replays saved fuzzer inputs through a fuzz target, built with the normal compiler: every file named on
// the command line, or found in a folder named there, is passed in once; a name that does not exist is
// passed over. A crash fails the test.
#include <QByteArray>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool replay(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const QString target = QFile::decodeName(argv[i]);
        // A target's regression folder exists only once the fuzzer has found something.
        if (!QFileInfo::exists(target))
            continue;
        if (QFileInfo(target).isDir()) {
            QDirIterator it(target, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                ok = replay(it.next()) && ok;
                ++replayed;
            }
        } else {
            ok = replay(target) && ok;
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    // No input at all means the seeds went missing: that must not pass quietly.
    return ok && replayed > 0 ? 0 : 1;
}
