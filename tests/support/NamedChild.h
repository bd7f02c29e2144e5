#pragma once

#include <QObject>

#include <stdexcept>
#include <string>

// The control of that objectName among the window's children, found the way users' tools find
// it. A missing control fails the test (the test runner reports the exception) instead of
// crashing it.
template <class T> T* NamedChild(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        throw std::runtime_error(std::string("no control named ") + name);
    return child;
}
