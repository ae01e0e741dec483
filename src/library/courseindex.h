#pragma once

#include "library/wcontent.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

class WSegment;

// The course document as the course view reads it: the segments and items it shows, numbered,
// with their gates and the lower-cased texts that its search compares (made at the first
// search, so that opening a course does not wait for them). The view builds a row
// from it only once the learner can see that row or something asks for it, and keeps the
// widgets it built here.
class CourseIndex
{
public:
    struct Item {
        QJsonObject entry;
        WContent::TYPE type = WContent::MEDIA;
        int number = 0;
        int segment = -1; // index in `segments`, or -1 above the first segment
        int gate = -1;    // index of the nearest earlier prerequisite exam, or -1
        QByteArray id;    // the entry's "_id", decoded
        QString searchName; // lower-cased, from the first search on
        QString searchDesc;
        bool preq = false;   // a prerequisite exam
        bool passed = false; // an exam the learner has passed
        bool shown = true;   // kept by the search
        WContent *row = nullptr;
    };
    struct Segment {
        QJsonObject entry;
        QString id;
        QString searchName;
        QString searchDesc;
        int first = 0; // its items are [first, end)
        int end = 0;
        bool expanded = false;
        bool shown = true;
        WSegment *widget = nullptr;
    };

    // Reads the shown entries of a document; `passedExams` are the ids of the exams passed.
    static CourseIndex Read(const QJsonArray &data, const QJsonArray &passedExams);
    // Whether an entry is shown at all: published, and a media entry has hosts to fetch from.
    static bool Shown(const QJsonObject &entry, const QString &kind);
    // Keeps the items whose name or description contains the lower-cased query, and the
    // segments that keep one of them or match themselves; an empty query keeps everything.
    void Match(const QString &query);

    QVector<Item> items;
    QVector<Segment> segments;
    int top = 0; // items above the first segment

private:
    // Makes the lower-cased texts that the search compares.
    void Lower();

    bool lowered = false;
};
