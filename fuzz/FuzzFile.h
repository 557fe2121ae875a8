#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

// The fuzzer's bytes as a file for the readers that open paths: a memory file, reached through
// /proc/self/fd, so a run writes nothing to disk. It is a regular file, as the readers require.
class FuzzFile {
public:
    FuzzFile(const std::uint8_t* data, std::size_t size) : m_fd(::memfd_create("fuzz", 0))
    {
        if (m_fd >= 0 && size > 0 && ::write(m_fd, data, size) != static_cast<ssize_t>(size)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FuzzFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd); }

private:
    int m_fd;
};
