#include "platform/http/UrlForLogs.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlForLogs, KeepsSchemeHostPortAndPathOnly) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/v1/time", "http://127.0.0.1:8080/v1/time"},
        {"https://user:key@backend.example:443/v1/time", "https://backend.example:443/v1/time"},
        {"https://token@backend.example", "https://backend.example"},
        {"https://a:b@c@backend.example/x", "https://backend.example/x"},
        {"https://backend.example/v1/time?token=secret#frag", "https://backend.example/v1/time"},
        {"https://backend.example/users/me@home", "https://backend.example/users/me@home"},
        {"https://backend.example?key=a@b", "https://backend.example"},
        {"user:key@host/path", "host/path"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::UrlForLogs(c.url), c.logged) << c.url;
}

}  // namespace
