/*
 * Defines two shared pointers, both null until something sets them.
 */
#include "app/session.h"

QFontMetrics *Session::fmetrics = nullptr;
Session *SESSION = nullptr;
