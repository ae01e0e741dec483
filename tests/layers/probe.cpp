// One translation unit that includes the header named by KAVERLON_PROBE_HEADER. Built inside a
// layer that may see the header it compiles; built inside a lower layer it must not, because a
// lower layer never sees the headers of the layers above it.
#include KAVERLON_PROBE_HEADER
