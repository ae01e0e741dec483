#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CourseStore;
class RecordStore;
struct Envelope;

// What a publisher sees of the stored records: per course the learners (install tokens), the
// items watched, the minutes watched (each learner's stretches of an item merged, so a stretch
// watched again counts once) and every exam's results with the share that passed, judged by
// the exam's pass mark and question count in the course document.
class CourseReport
{
public:
    // Reads every record, prints the report and, when `csv` is not empty, writes the records
    // there as CSV. False, with the reason, when the records cannot be read or written.
    static bool run(const CourseStore &courses, RecordStore &records, const std::string &csv, std::string &error);

    explicit CourseReport(const CourseStore &courses) : served(courses) {}
    void add(const Envelope &record);
    std::string text() const;
    static std::string csvHeader();
    std::string csvRow(const Envelope &record, long long received) const;

private:
    // A viewing record's stretches in 5-second units, or an exam result's correct answers and
    // the number of questions answered.
    struct Reading
    {
        std::vector<std::pair<int, int>> stretches;
        int correct = 0;
        int answered = 0;
    };
    struct Exam
    {
        int results = 0;
        int passed = 0;
        int judged = 0;  // results whose exam is in a served course
    };
    struct Figures
    {
        std::set<std::string> learners;
        std::set<std::string> items;
        std::map<std::pair<std::string, std::string>, std::vector<std::pair<int, int>>> watched;
        std::map<std::string, Exam> exams;
        double minutes() const;
    };

    static Reading read(const Envelope &record);
    // 1 passed, 0 failed, -1 the exam is not in a served course.
    int passed(const Envelope &record, const Reading &reading) const;
    std::string title(const Envelope &record, const std::string &id) const;

    const CourseStore &served;
    std::map<std::pair<std::string, std::string>, Figures> courses;
};
