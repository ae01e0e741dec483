#pragma once

#include <QByteArray>
#include <QWidget>
#include <functional>

class BButton;
class CourseLookup;
class QLabel;
class QLineEdit;

// The body of the "Add Course" dialog: the course key (or a link holding it) and the storage
// folder, which defaults to a folder of its own under the user's movies location. Enter adds
// the course as the dialog's button does; what keeps a course from being added is said under
// the key field, and the dialog stays open with what was typed.
class WAddCourse : public QWidget
{
    Q_OBJECT
public:
    // What the dialog does with a course once its row is in the library: opens it.
    using Added = std::function<void(QByteArray, QByteArray)>;

    WAddCourse();

    // Opens the dialog over parent, the key field filled with `key` (a malformed one is said at
    // once); `added` runs with the course's key once its row exists.
    static void Open(QWidget *parent, const Added &added, const QString &key = QString());

    // Adds the course typed in once the course service has said it serves it (or could not be
    // asked), then closes the dialog; false while it asks, and with the reason under the key
    // field when the course cannot be added (a key the service does not know among them). A
    // course already in the library is left as it is: a message says so and offers to open it.
    bool Submit(QWidget *parent, const Added &added);

    QLineEdit *key;
    QLineEdit *folder;
    QLabel *message; // why the course cannot be added
    BButton *browse;

    // Shows `text` under the key field (red when it is a fault) and puts the focus on the key.
    void Say(const QString &text, bool fault = true);

private:
    // Puts the key in the field; a malformed one is said at once.
    void Fill(const QString &text);
    void Browse();
    void KeyEdited();
    CourseLookup *lookup = nullptr; // while the service is asked
};
