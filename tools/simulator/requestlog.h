#pragma once

#include <string>

namespace httplib {
struct Request;
}

// Writes the simulator's output lines to standard output, one whole line at a time and flushed,
// so a test reading the pipe sees every request as soon as it arrives.
namespace RequestLog {
void line(const std::string &text);
// "request host=H scheme=S method=M path=P query=Q[ body=HEX]"
void request(const std::string &host, const char *scheme, const httplib::Request &req, bool withBody);
// "done host=H status=S from=F sent=N complete=0|1"
void done(const std::string &host, int status, long long from, long long sent, bool complete);
}
