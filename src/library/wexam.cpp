/*
 * Fills an exam row from its entry in the course document: the rules come from the nested "exam"
 * object, the name and questions from the entry itself.
 */
#include "library/wexam.h"

WExam::WExam(int number, const QJsonObject &entry, WSegment *segment, WExam *gate,
             const QDir &data)
    : WContent(number, entry, segment, gate, EXAM, data)
{
    name = entry.value(QStringLiteral("name")).toString();
    const QJsonObject exam = entry.value(QStringLiteral("exam")).toObject();
    // Flags are stored as numbers; a missing key reads as 0, which is false.
    preq = exam.value(QStringLiteral("preq")).toInt() != 0;
    online = exam.value(QStringLiteral("online")).toInt() != 0;
    mark = exam.value(QStringLiteral("mark")).toInt();
    time = exam.value(QStringLiteral("time")).toInt();
    wait = exam.value(QStringLiteral("wait")).toInt();
    items = entry.value(QStringLiteral("items")).toArray();
    count = items.size();
}
