#include "app/win.h"

#include "base/courseplay.h"
#include "base/courselibrary.h"
#include "engine/errorcode.h"
#include "ui/wdialog.h"
#include "library/wexam.h"
#include "library/wside.h"

#include <QNetworkReply>

namespace {
// Format byte of the online exam check (its kind is in the code table).
constexpr char kExamCheckFormat = 0x02;
// An online check's answer is a status and a header; a body larger than this is cut off.
constexpr qint64 kMaxCheckBytes = 64 * 1024;
// Longest wait the course service may ask for, in seconds (a year).
constexpr qint64 kMaxWaitSeconds = 366LL * 24 * 3600;

// The "x-wait" header: whole seconds; absent, not a number or negative reads as 0.
int WaitSeconds(const QByteArray &header)
{
    bool ok = false;
    const qint64 seconds = header.trimmed().toLongLong(&ok);
    return ok ? int(qBound<qint64>(0, seconds, kMaxWaitSeconds)) : 0;
}
}

int Win::checkMs = 30000;

bool Win::ExamActive()
{
    if (!pendingItem || pendingItem->type != WContent::EXAM ||
        !static_cast<WExam *>(pendingItem)->running)
        return false;
    if (WDialog *dialog = WDialog::Once(this, "exam active"))
        dialog->Button(WDialog::tr("Close"), nullptr)->Message(tr("Exam Active."), true);
    return true;
}

void Win::ExamCheck(const QByteArray &examId, const std::function<void(int, int)> &done)
{
    QByteArray body;
    body.append(char(kExamCheckRequest)).append(kExamCheckFormat).append(open.Lid()).append(examId);
    QNetworkReply *reply = courses->Post(body);
    CourseLibrary::Limit(reply, kMaxCheckBytes, checkMs);
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        reply->deleteLater();
        done(reply->error(), WaitSeconds(reply->rawHeader("x-wait")));
    });
}

void Win::ExamPassed(const QByteArray &examHex)
{
    if (!open.PassExam(examHex))
        return;
    // The exam's row and the rows it held locked show their new state.
    side->Marks();
    side->Continue(CoursePlay::LastItem(open.Lid(), open.Cid()));
}
