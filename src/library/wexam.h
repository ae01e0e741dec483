#pragma once

#include "library/wcontent.h"

#include <QJsonArray>

// An exam row: multiple-choice questions run by the exam runner.
class WExam : public WContent
{
    Q_OBJECT

public:
    WExam(int number, const QJsonObject &entry, WSegment *segment, WExam *gate, const QDir &data);

    QString name; // the "name" as written in the document
    bool passed = false;
    bool preq;
    bool online;
    bool running = false; // an attempt is under way
    int mark;             // percentage of correct answers that passes
    int time;             // minutes allowed for an attempt, 0 untimed
    int wait;             // minutes a failed attempt waits before the next
    int count;            // number of questions
    QJsonArray items;     // the questions
};
