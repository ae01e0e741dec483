#pragma once

#include <QString>

class QMenu;
class QWidget;
class Shots;

// The side panel's states: the courses list, its search while it waits, the course menu, an
// opened course with a segment expanded and its current row, the media row menu, and the
// offline notice over an opened course, "Add Course" opened by a course link.
class LibraryShots
{
public:
    explicit LibraryShots(Shots &shots);

    void Run();
    // The courses list in the right-to-left language that the window now speaks.
    void RightToLeft();

private:
    void Library();
    void CoursesList(const QString &name);
    void SearchBusy();
    void CourseMenu();
    // The course view with a row in every state and a lock, all segments open.
    void CourseView(const QString &name);
    void MediaMenu();
    // The Storage pane over the library's courses.
    void StoragePane(const QString &name);
    // The confirmation of "Download Segment", with the size and the free space.
    void BatchDialog(const QString &name);
    void Offline();
    // "Add Course" as a kaverlon: link opens it, key filled in (and said to be malformed where
    // it is).
    void LinkDialog(const QString &name, const QString &link);
    // "Add Course" told a key of a course already in the library: the message that says so.
    void KnownCourse(const QString &name);
    void UnknownKey(const QString &name);
    // Pops the menu up over the window and saves the screen area of the window.
    void SaveMenu(const QString &name, QMenu *menu, QWidget *over);
    void SaveShownDialog(const QString &name);

    Shots &shots;
};
