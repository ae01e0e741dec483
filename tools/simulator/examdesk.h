#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace httplib {
struct Response;
}

// The course service's answers to online exam checks, one per check in the order given; the
// last answer holds for every later check. An answer is a number of seconds sent as "x-wait"
// (0 = the exam may start) or "fail", a 503 status that the player reads as a network error.
class ExamDesk
{
public:
    explicit ExamDesk(int wait) : answers{wait} {}
    // Parses "90", "fail,0" or "fail,90,0"; false with a message when an item is neither.
    bool parse(const std::string &text, std::string &error);
    void answer(httplib::Response &res);

private:
    static constexpr int kFail = -1;
    std::vector<int> answers;
    std::atomic<size_t> checks{0};
};
