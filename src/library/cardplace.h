#pragma once

#include "review/reviewcards.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

// Where a review card's moment lies in the library: its course's name, whether the course
// still holds the item and with what length, and whether its file can be played (on disk, or
// fetched from the hosts the document names). Courses are read once per place book.
class CardPlace
{
public:
    enum State {
        Playable,      // the file is on disk, or can be fetched
        ItemRemoved,   // the course no longer has the item
        CourseRemoved, // the course is no longer in the library
        FileMissing,   // not on disk, and the document names no host to fetch it from
    };

    State state = CourseRemoved;
    QString course; // the course's name, as the library holds it
    int length = 0; // the item's length in seconds (0: not known)

    // Reads a card's place; `book` keeps what was read of each course for the next card.
    class Book
    {
    public:
        CardPlace Of(const ReviewCard &card);

    private:
        struct Course
        {
            bool present = false;
            QString name;
            QString folder;
            QHash<QByteArray, QJsonObject> media; // shown media entries by item id
        };
        const Course &Read(const QByteArray &lid, const QByteArray &cid);
        QHash<QByteArray, Course> courses;
    };

    // What the learner is told of a card that cannot be played; empty for a playable one.
    QString Problem() const;
};
