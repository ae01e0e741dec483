#pragma once

#include <QtGlobal>

class QNetworkReply;

// What an answer of a content-delivery host must be: the rest of the media file, from the byte
// that was asked for to the item's size. Both downloaders check the head of every answer before
// they keep any of it, and stop at the size whatever the host goes on sending.
class AnswerCheck
{
public:
    // 0 when the head of `reply`, the answer to a request from byte `from` of a file of `size`
    // bytes, fits; else the AnswerFault: a Content-Range that starts elsewhere or names another
    // size (a partial answer must carry one), an announced length above size - from, or one
    // below it (a short answer).
    static int Head(const QNetworkReply *reply, qint64 from, qint64 size);

private:
    static int Range(const QByteArray &header, qint64 from, qint64 size);
};
