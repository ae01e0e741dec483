#include "app/win.h"

#include "base/coursekey.h"
#include "ui/wdialog.h"
#include "library/wside.h"

#include <QRegularExpression>
#include <cstdio>

// The scheme of course links; what follows it is a course key.
static const char *const kScheme = "kaverlon:";
// A course key as a link carries it: hex(lid)-hex(cid), nothing before or after.
static const char *const kLinkKey = "^[0-9A-Fa-f]{24}-[0-9A-Fa-f]{24}$";

// The link without the characters that change how text shows but are not shown themselves
// (direction marks and overrides, joiners) or that are no text (line breaks, controls): the key
// filled in is the key shown.
static QString Visible(const QString &text)
{
    QString visible;
    for (const QChar c : text)
        if (c.category() != QChar::Other_Format && c.category() != QChar::Other_Control &&
            c.category() != QChar::Separator_Line && c.category() != QChar::Separator_Paragraph)
            visible += c;
    return visible;
}

void Win::Bring()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Win::Link(const QString &argument)
{
    Bring();
    if (argument.isEmpty())
        return;
    const QString scheme = QString::fromLatin1(kScheme);
    if (!argument.startsWith(scheme, Qt::CaseInsensitive)) {
        std::fprintf(stderr, "kaverlon: takes no argument but a %s course link, not \"%s\"\n", kScheme,
                     qUtf8Printable(argument));
        return;
    }
    QString key = Visible(argument.mid(scheme.size())).trimmed();
    while (key.startsWith('/'))
        key.remove(0, 1);
    const CourseLink link = CourseLink::Parse(key);
    key = link.key;
    static const QRegularExpression strict(QString::fromLatin1(kLinkKey));
    QByteArray linkLid, linkCid;
    if (!strict.match(key).hasMatch() || !CourseKey::Parse(key, linkLid, linkCid) ||
        !CourseKey::Known(linkLid, linkCid)) {
        // "Add Course" opens over the courses list, from which the course added then opens.
        if (open.IsOpen() && !CloseCourse())
            return;
        side->AddCourse(key);
        return;
    }
    if (open.IsOpen() && linkLid == open.Lid() && linkCid == open.Cid()) {
        // While the course still opens (a link clicked twice), the latest moment plays once it is
        // open.
        if (courses->Opening())
            linked = link;
        else
            PlayLinked(link);
        return;
    }
    if (open.IsOpen() && !CloseCourse())
        return;
    side->Home();
    linked = link;
    Course(linkLid, linkCid);
}

void Win::PlayLinked(const CourseLink &link)
{
    if (link.item.isEmpty())
        return;
    if (!side->Media(link.item)) {
        if (WDialog *dialog = WDialog::Once(this, "link item missing"))
            dialog->Button(tr("OK"), nullptr)->Message(tr("Link Item Missing."), true);
        return;
    }
    PlayNote(link.item, link.seconds);
}
