// Built into GoogleTest when the test programs build it from its sources (the
// cross builds, whose test programs are linked statically): GoogleTest's one
// use of the network, getaddrinfo and freeaddrinfo for streaming results to
// a socket (--gtest_stream_result_to), is renamed to these functions as
// GoogleTest is compiled (CMakeLists.txt). The C library's getaddrinfo is
// then never linked in, nor its warning that a static program needs the C
// library's shared modules at run time for it. No test streams its results;
// asked to, GoogleTest reports that the address cannot be resolved.
#include <netdb.h>

extern "C" int getaddrinfo(const char*, const char*, const addrinfo*, addrinfo** result) {
  *result = nullptr;
  return EAI_FAIL;
}

// Nothing to free: the stand-in above gives no list.
extern "C" void freeaddrinfo(addrinfo*) noexcept {}
