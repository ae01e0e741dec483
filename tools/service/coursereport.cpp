#include "coursereport.h"

#include "courseanswers.h"
#include "coursestore.h"
#include "envelope.h"
#include "recordstore.h"

#include <QDateTime>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {
// Seconds in one unit of a viewing record's stretches.
constexpr int kUnitSeconds = 5;
constexpr int kFullMark = 100;

int signed16(const std::string &body, size_t at)
{
    return static_cast<int16_t>((static_cast<unsigned char>(body[at]) << 8) | static_cast<unsigned char>(body[at + 1]));
}

std::string csvField(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string percent(int part, int whole)
{
    return whole > 0 ? std::to_string(static_cast<int>(std::lround(part * 100.0 / whole))) + "%" : "-";
}
}

CourseReport::Reading CourseReport::read(const Envelope &record)
{
    Reading out;
    const std::string &body = record.body;
    size_t at = Envelope::kPayloadOffset + CourseAnswers::kIdBytes;
    if (record.kind == CourseAnswers::ViewingRecord) {
        for (; at + Envelope::kIntervalBytes <= body.size(); at += Envelope::kIntervalBytes)
            out.stretches.emplace_back(signed16(body, at), signed16(body, at + 2));
        return out;
    }
    out.correct = static_cast<signed char>(body[at]);
    out.answered = static_cast<int>((body.size() - at - 1) / Envelope::kAnswerBytes);
    return out;
}

int CourseReport::passed(const Envelope &record, const Reading &reading) const
{
    const Course *course = served.find(record.lid, record.cid);
    const QJsonObject exam = course && !course->lid.empty() ? CourseStore::entry(*course, record.item) : QJsonObject();
    if (exam.isEmpty())
        return -1;
    // As the player judges: the share of all questions answered right, an exam without
    // questions passing whole.
    const int questions = exam.value("items").toArray().size();
    const int mark = std::clamp(exam.value("exam").toObject().value("mark").toInt(), 0, kFullMark);
    const int share = questions > 0 ? static_cast<int>(std::lround(reading.correct * 100.0 / questions)) : kFullMark;
    return share >= mark ? 1 : 0;
}

std::string CourseReport::title(const Envelope &record, const std::string &id) const
{
    const Course *course = served.find(record.lid, record.cid);
    if (!course || course->lid.empty())
        return {};
    return id.empty() ? course->info.value("name").toString().toStdString()
                      : CourseStore::entry(*course, id).value("name").toString().toStdString();
}

void CourseReport::add(const Envelope &record)
{
    Figures &f = courses[{record.lid, record.cid}];
    f.learners.insert(record.learner);
    const Reading reading = read(record);
    if (record.kind == CourseAnswers::ViewingRecord) {
        f.items.insert(record.item);
        auto &stretches = f.watched[{record.learner, record.item}];
        stretches.insert(stretches.end(), reading.stretches.begin(), reading.stretches.end());
        return;
    }
    Exam &exam = f.exams[record.item];
    ++exam.results;
    const int pass = passed(record, reading);
    exam.judged += pass >= 0;
    exam.passed += pass > 0;
}

double CourseReport::Figures::minutes() const
{
    long long units = 0;
    for (const auto &[who, list] : watched) {
        std::vector<std::pair<int, int>> sorted;
        for (const auto &[start, end] : list)
            if (end > start)
                sorted.emplace_back(start, end);
        std::sort(sorted.begin(), sorted.end());
        int reach = INT32_MIN;
        for (const auto &[start, end] : sorted) {
            units += std::max(0, end - std::max(start, reach));
            reach = std::max(reach, end);
        }
    }
    return units * kUnitSeconds / 60.0;
}

std::string CourseReport::text() const
{
    std::ostringstream out;
    if (courses.empty())
        out << "no records\n";
    for (const auto &[key, f] : courses) {
        Envelope course;
        course.lid = key.first;
        course.cid = key.second;
        const std::string name = title(course, {});
        out << "course " << key.first << "-" << key.second << (name.empty() ? "" : " \"" + name + "\"") << "\n";
        char minutes[32];
        std::snprintf(minutes, sizeof minutes, "%.1f", f.minutes());
        out << "  learners: " << f.learners.size() << "\n"
            << "  items watched: " << f.items.size() << "\n"
            << "  minutes watched: " << minutes << "\n";
        for (const auto &[id, exam] : f.exams) {
            const std::string examName = title(course, id);
            out << "  exam " << id << (examName.empty() ? "" : " \"" + examName + "\"") << ": " << exam.results
                << " results";
            if (exam.judged > 0)
                out << ", " << exam.passed << " passed (" << percent(exam.passed, exam.judged) << ")";
            else
                out << ", pass mark unknown (not a served course's exam)";
            out << "\n";
        }
    }
    return out.str();
}

std::string CourseReport::csvHeader()
{
    return "received,course,learner,kind,item,title,stretches,seconds_watched,correct,answered,passed\r\n";
}

std::string CourseReport::csvRow(const Envelope &record, long long received) const
{
    const Reading reading = read(record);
    const bool viewing = record.kind == CourseAnswers::ViewingRecord;
    std::string stretches;
    long long seconds = 0;
    for (const auto &[start, end] : reading.stretches) {
        stretches += (stretches.empty() ? "" : " ") + std::to_string(start * kUnitSeconds) + "-"
            + std::to_string(end * kUnitSeconds);
        seconds += std::max(0, end - start) * kUnitSeconds;
    }
    const int pass = viewing ? -1 : passed(record, reading);
    std::ostringstream row;
    row << QDateTime::fromMSecsSinceEpoch(received, Qt::UTC).toString(Qt::ISODate).toStdString() << ","
        << record.lid << "-" << record.cid << "," << record.learner << "," << (viewing ? "viewing" : "exam") << ","
        << record.item << "," << csvField(title(record, record.item)) << "," << stretches << ","
        << (viewing ? std::to_string(seconds) : "") << "," << (viewing ? "" : std::to_string(reading.correct)) << ","
        << (viewing ? "" : std::to_string(reading.answered)) << "," << (pass < 0 ? "" : pass ? "yes" : "no") << "\r\n";
    return row.str();
}

bool CourseReport::run(const CourseStore &courses, RecordStore &records, const std::string &csv, std::string &error)
{
    QString why;
    QSqlDatabase db = records.database(why);
    if (!db.isValid()) {
        error = why.toStdString();
        return false;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec("SELECT body, received FROM records ORDER BY received, digest")) {
        error = query.lastError().text().toStdString();
        return false;
    }
    CourseReport report(courses);
    QSaveFile file(QString::fromStdString(csv));
    if (!csv.empty() && !file.open(QIODevice::WriteOnly)) {
        error = csv + ": " + file.errorString().toStdString();
        return false;
    }
    if (!csv.empty())
        file.write(csvHeader().c_str());
    while (query.next()) {
        Envelope record;
        std::string skipped;
        if (!Envelope::parse(query.value(0).toByteArray().toStdString(), record, skipped))
            continue;
        report.add(record);
        if (!csv.empty())
            file.write(report.csvRow(record, query.value(1).toLongLong()).c_str());
    }
    if (!csv.empty() && !file.commit()) {
        error = csv + ": " + file.errorString().toStdString();
        return false;
    }
    std::fputs(report.text().c_str(), stdout);
    return true;
}
