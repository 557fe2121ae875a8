#pragma once

#include <QObject>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>

// A control of a window by the object name it was given; the test stops at once when there is none,
// rather than crashing later on a null pointer.
template <typename T> T* control(const QObject& root, const QString& objectName)
{
    T* found = root.findChild<T*>(objectName);
    if (!found) {
        ADD_FAILURE() << "no control named " << objectName.toStdString();
        std::abort();
    }
    return found;
}

template <typename T> T* control(const QObject& root, const char* objectName)
{
    return control<T>(root, QString::fromLatin1(objectName));
}
