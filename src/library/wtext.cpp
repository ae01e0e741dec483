/*
 * Takes the row's page from its entry, empty when there is none, with absolute picture paths that
 * no working directory affects.
 */
#include "library/wtext.h"

WText::WText(int number, const QJsonObject &entry, WSegment *segment, WExam *gate,
             const QDir &folder)
    : WContent(number, entry, segment, gate, TEXT, folder.filePath(QStringLiteral("data"))),
      text(entry.value(QStringLiteral("text")).toString().replace(
          QStringLiteral("/img"), folder.absoluteFilePath(QStringLiteral("data"))))
{
}
