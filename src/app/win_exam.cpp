#include "app/win.h"

#include "app/wdialog.h"
#include "library/wexam.h"

bool Win::ExamActive()
{
    if (!pendingItem || pendingItem->type != WContent::EXAM ||
        !static_cast<WExam *>(pendingItem)->running)
        return false;
    (new WDialog(this))
        ->Button(WDialog::tr("Close"), nullptr)
        ->Message(tr("Exam Active."), true);
    return true;
}
