/*
 * Builds one-line records of requests and finished answers and sends them through a single writer.
 * Its mutex covers text, newline and flush together, so lines from concurrent callers cannot mix.
 */
#include "requestlog.h"

#include <httplib.h>

#include <cstdio>
#include <mutex>

namespace {
std::mutex outputLock;

std::string queryOf(const httplib::Request &req)
{
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

std::string pathOf(const httplib::Request &req)
{
    // Without a '?' find gives npos, and substr then keeps the whole target: "/a?b=1" and "/a"
    // both give "/a".
    return req.target.substr(0, req.target.find('?'));
}

std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps bytes from 0x80 up from becoming negative table indexes; 0xAF
    // becomes "af".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
}

namespace RequestLog {

void line(const std::string &text)
{
    std::lock_guard<std::mutex> hold(outputLock);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void request(const std::string &host, const char *scheme, const httplib::Request &req, bool withBody)
{
    std::string text = "request host=" + host + " scheme=" + scheme + " method=" + req.method
        + " path=" + pathOf(req) + " query=" + queryOf(req);
    if (withBody)
        text += " body=" + hex(req.body);
    line(text);
}

void done(const std::string &host, int status, long long from, long long sent, bool complete)
{
    line("done host=" + host + " status=" + std::to_string(status) + " from=" + std::to_string(from)
         + " sent=" + std::to_string(sent) + " complete=" + (complete ? "1" : "0"));
}

}
