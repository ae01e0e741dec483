/*
 * Turns a comma-separated list into the answers for successive exam checks and hands them out by a
 * running count.
 */
#include "examdesk.h"

#include <httplib.h>

#include <sstream>

namespace {
// Status of a failed check: the service is unavailable.
constexpr int kFailStatus = 503;
// Longest "x-wait" accepted on the command line, in digits.
constexpr size_t kMaxDigits = 9;
}

bool ExamDesk::parse(const std::string &text, std::string &error)
{
    std::vector<int> parsed;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item == "fail") {
            parsed.push_back(kFail);
        } else if (!item.empty() && item.size() <= kMaxDigits &&
                   item.find_first_not_of("0123456789") == std::string::npos) {
            // Nine digits at most, so the largest value, 999999999, still fits an int.
            parsed.push_back(std::stoi(item));
        } else {
            error = "--exam-check takes seconds or \"fail\", not \"" + item + "\"";
            return false;
        }
    }
    if (parsed.empty()) {
        error = "--exam-check needs at least one answer";
        return false;
    }
    // Replaced only after the whole text has parsed, so a failed parse leaves the earlier answers.
    answers = parsed;
    return true;
}

void ExamDesk::answer(httplib::Response &res)
{
    // The atomic step gives simultaneous checks different indexes. With "fail,90,0" the first
    // three get 503, 90 and 0, and the fourth gets 0 again.
    const size_t n = checks.fetch_add(1);
    const int wait = answers[n < answers.size() ? n : answers.size() - 1];
    if (wait == kFail)
        res.status = kFailStatus;
    else
        res.set_header("x-wait", std::to_string(wait));
}
