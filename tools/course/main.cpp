// kaverlon-course: builds a course folder for kaverlon-simulator from a course description and
// the media, pictures and pages it names. See --help.

#include "coursebuilder.h"
#include "coursedescription.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// The raw string is printed exactly as it stands, so its line breaks and column alignment are the
// output, and the JSON quotes need no escapes. A closing parenthesis followed directly by a double
// quote would end the literal early. The exit statuses and the promise about the last printed line
// describe main below and must change together with it.
const char kHelp[] = R"(Usage: kaverlon-course DESCRIPTION FOLDER [--fresh]

Builds the course folder FOLDER from the course description DESCRIPTION (a JSON file) and the
files it names, for kaverlon-simulator --course FOLDER to serve. Every media file (anything
FFmpeg reads) is packed into ".qiro" (H.264 and AAC are kept, other codecs re-encoded), lengths
and sizes are read from the packed files, pictures are copied into FOLDER/data and the files of
files pages into FOLDER/files, and FOLDER/course.json receives the course document.

FOLDER is built beside itself and replaces the old one only when complete: a failed build
leaves the previous course as it was. FOLDER must be new, empty or an earlier build. Media
packed by an earlier build from the same source bytes are kept instead of packed again;
--fresh packs everything anew. The last line printed is the course key that a learner adds
to the library ("Add Course").

Ids are derived from the names in the description: the same description always gives the same
course key and item ids, so a rebuilt course keeps the files players have downloaded. A name of
24 hexadecimal digits is taken as the id itself.

The description (paths are relative to the description file):

{
  "id": "intro-to-x",            course name, from which the course id is derived (required)
  "library": "my-school",        library entry name (default: the course name)
  "title": "Introduction to X",  (required)
  "description": "<p>HTML</p>",  shown in the courses list
  "picture": "cover.png",        the course picture
  "hosts": [1],                  content-delivery numbers (0-9) of every media file (default [0])
  "items": [ ITEM... ],          items standing before the first segment
  "segments": [
    { "id": "basics", "title": "Basics", "description": "<p>HTML</p>", "hidden": false,
      "items": [ ITEM... ] }
  ]
}

Every ITEM has "id" (a name unique in the course), "kind", "title", and may have "description"
(HTML shown under the current row) and "hidden": true (kept in the document, not shown).
By kind:

  "video"   "source": media file; "low": true also packs the low-complexity variant;
            "chapters": [{"title": "Setup", "at": "1:30"}, ...] ("at": seconds or m:ss,
            ascending, inside the media); "hosts": [1, 2] overrides the course's;
            "captions": {"en": "talk.en.vtt", "fa": "talk.fa.srt"}: a WebVTT or SRT file
            (UTF-8) per language tag. Each is checked (every cue readable, in order and
            inside the media) and written as FOLDER/ID.LANGUAGE.vtt, ID being the item's id;
            the document lists the item's languages in its "captions" field. Only <i>, <b>,
            <u> and <v Speaker> are markup; other tags are shown as text.
  "audio"   "source", "chapters", "hosts", "captions" as for video, and "picture" shown
            while it plays (default: the course picture). The source must hold no video.
  "text"    "page": an HTML file, or "text": HTML; "minutes": reading time; "pictures": the
            picture files the page shows. The page refers to each as /img/NAME (NAME being
            its file name): the player puts its picture folder in place of every "/img".
  "files"   as "text", plus "files": the files offered for download, copied into
            FOLDER/files (kaverlon-simulator serves them at /files/NAME of the course service;
            the page links to them with its own address).
  "exam"    "questions": [{"text": "<p>HTML</p>", "options": ["right", "wrong", ...],
            "picture": "q.png", "id": "q1"}, ...] (2 to 4 options, the right one first; ids
            default to the position); "minutes": time allowed (0: untimed); "mark": the
            percentage that passes (0: every attempt); "wait": minutes a failed attempt waits;
            "prerequisite": true gates every item after it; "online": true asks the course
            service before each attempt.
  "custom"  "type": the document kind to write, for kinds this player does not show; the item
            takes a number in the course but shows no row.

Picture and file names may hold only letters, digits, '.', '-' and '_'. The course service
serves pictures by name for all its courses, so courses served together should not use one
name for different pictures.

Exit status: 0 built, 1 the description or a file it names is wrong (the message names the
file and the problem), 2 wrong arguments.
)";
}

// Runs in two stages that share one CourseDescription: Read fills it from the JSON file, then
// CourseBuilder makes the folder from it. For example, "course.json out --fresh" leaves two paths
// in args and sets fresh, and success ends with the course key on stdout and status 0.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Keeps FFmpeg's own messages off stderr for the whole process, so a failure shows only the
    // one error line written below.
    av_log_set_level(AV_LOG_QUIET);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The first argument is the program's name; without it, args[0] is the description and args[1]
    // the folder.
    QStringList args = app.arguments().mid(1);
    // Tested before the argument count, so that --help works alone or beside other arguments, and
    // prints to stdout as a success.
    if (args.contains("--help") || args.contains("-h")) {
        out << kHelp;
        return 0;
    }
    // removeAll gives the number of matches it took out, so the flag may stand before, between or
    // after the paths, or be repeated, and the count below sees what remains. "--fresh a.json out"
    // gives 1 and leaves two arguments.
    const bool fresh = args.removeAll("--fresh") > 0;
    // The size test comes first because the other two index the list. A leading dash means a
    // mistyped or unknown option, which would otherwise be taken as a path; a path that really
    // starts with one can be written as "./-name".
    if (args.size() != 2 || args[0].startsWith('-') || args[1].startsWith('-')) {
        err << "usage: kaverlon-course DESCRIPTION FOLDER [--fresh] (see --help)\n";
        return 2;
    }
    CourseDescription course;
    QString error;
    // The order matters: the builder is constructed only after Read has succeeded and filled the
    // course. Whichever stage fails leaves its message in the same error string.
    if (!CourseDescription::Read(args[0], &course, &error)
        || !CourseBuilder(course, args[1], fresh, out).Build(&error)) {
        // Both streams buffer separately. Flushing here puts the progress lines written during the
        // build ahead of the error when both go to one terminal.
        out.flush();
        err << "kaverlon-course: " << error << "\n";
        return 1;
    }
    out << "built " << args[1] << " (" << course.entries.size() << " entries)\n";
    // Must stay the last line printed: the help promises it, and a script may take it from there
    // to hand to kaverlon-library as a course key.
    out << course.Key() << "\n";
    return 0;
}
