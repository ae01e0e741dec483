/*
 * Defines the two shared pointers, both null until something assigns them.
 */
#include "base/session.h"

QFontMetrics *Session::fmetrics = nullptr;
Session *SESSION = nullptr;
