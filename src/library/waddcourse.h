#pragma once

#include <QByteArray>
#include <QWidget>
#include <functional>

class QLineEdit;

// The body of the "Add Course" dialog: the course key (or a link holding it) and the storage
// folder, which defaults to a folder of its own under the user's movies location.
class WAddCourse : public QWidget
{
    Q_OBJECT
public:
    WAddCourse();

    // Opens the dialog over parent, the key field filled with `key` (a malformed one is said at
    // once); `added` runs with the new course's key once its row exists.
    static void Open(QWidget *parent, const std::function<void(QByteArray, QByteArray)> &added,
                     const QString &key = QString());

    QLineEdit *key;
    QLineEdit *folder;

private:
    void Browse();
    void KeyEdited();
};
