#pragma once

#include <QString>

// kaverlon-bench --scheduled DOMAIN FILE: downloads FILE (named by a 24-digit hex id, served by
// a kaverlon-simulator whose download hosts answer at dl<N>.DOMAIN, DOMAIN with its port) with
// the real scheduled downloader into an empty folder, then with curl from the same host into the
// same folder, and prints on one line dl_ms, dl_mb_s and dl_cpu_ms_per_mb, curl's three, the
// throughput of ours over curl's and our CPU time over curl's (curl=failed when it cannot run).
// Returns the process exit code.
int RunScheduled(const QString &domain, const QString &file);
