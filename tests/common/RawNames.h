#pragma once

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files and folders made under names given as bytes, which need not be UTF-8: Qt's file classes can neither
// make nor remove such a name, so QTemporaryDir would leave it behind. Removed here, last made first; declare
// after the temporary folder that holds them.
class RawNames {
public:
    RawNames() = default;
    RawNames(const RawNames&) = delete;
    RawNames& operator=(const RawNames&) = delete;
    ~RawNames()
    {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
            std::remove(it->constData());
    }

    void file(const QByteArray& path, const QByteArray& contents = {})
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << path.toStdString();
        m_made.push_back(path);
        const bool written = ::write(fd, contents.constData(), contents.size()) == contents.size();
        ::close(fd);
        ASSERT_TRUE(written) << path.toStdString();
    }

    void folder(const QByteArray& path)
    {
        ASSERT_EQ(::mkdir(path.constData(), 0700), 0) << path.toStdString();
        m_made.push_back(path);
    }

private:
    std::vector<QByteArray> m_made;
};
