#pragma once

#include <QObject>

#include <memory>

// The one widget of type T under `root`, found the way a user finds it on screen rather than
// through the fields of the widgets between: tests look at a part of the window without
// depending on how the window holds it.
template <typename T> T *Part(const QObject *root)
{
    T *found = root->findChild<T *>();
    Q_ASSERT(found);
    return found;
}

template <typename T, typename Owner> T *Part(const std::unique_ptr<Owner> &root)
{
    return Part<T>(root.get());
}
