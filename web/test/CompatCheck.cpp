// Checks the web build's fill-ins for the toolchain's libc++ (engine/platform/web/compat):
// floating-point to_chars/from_chars round trips and errors, bit_cast, and a coroutine that
// suspends and resumes. Built and run under node by tools/web-test; prints "N passed, N failed".
#include <bit>
#include <charconv>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

int passed = 0, failed = 0;

void Check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL %s\n", what.c_str());
    }
}

std::string Text(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "<error>";
}

struct Task {
    struct promise_type {
        Task get_return_object() {
            return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Task Steps(int& counter) {
    ++counter;
    co_await std::suspend_always{};
    ++counter;
}

}  // namespace

int main() {
    // Shortest text that reads back as the same float.
    const struct {
        float value;
        const char* text;
    } shortest[] = {{0.1f, "0.1"}, {1.5f, "1.5"},         {-2.0f, "-2"},
                    {0.0f, "0"},   {123456.0f, "123456"}, {3.4028235e38f, "3.4028235e+38"}};
    for (const auto& c : shortest) Check(Text(c.value) == c.text, "to_chars " + Text(c.value));
    for (float v : {0.3f, 1e-7f, 16777217.0f, 7.0e-45f, 0.33333334f}) {
        std::string t = Text(v);
        float back = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), back);
        Check(r.ec == std::errc() && r.ptr == t.data() + t.size() && back == v, "round trip " + t);
    }
    char tiny[2];
    Check(std::to_chars(tiny, tiny + 2, 0.125f).ec == std::errc::value_too_large, "small buffer");

    // Reading: stops at the first character that is not part of the number.
    const char* partial = "2.5x";
    double d = 0;
    auto r = std::from_chars(partial, partial + 4, d);
    Check(r.ec == std::errc() && r.ptr == partial + 3 && d == 2.5, "stops before x");
    // Only the given range is read, even when more digits follow in memory.
    const char* range = "1234";
    float f = 0;
    r = std::from_chars(range, range + 2, f);
    Check(r.ec == std::errc() && f == 12.0f, "reads only its range");
    for (const char* bad : {"", "abc", " 1", "+1", "-"}) {
        float out = 7.0f;
        r = std::from_chars(bad, bad + std::strlen(bad), out);
        Check(r.ec == std::errc::invalid_argument && r.ptr == bad && out == 7.0f,
              std::string("rejects '") + bad + "'");
    }
    const char* huge = "1e999";
    f = 7.0f;
    r = std::from_chars(huge, huge + 5, f);
    Check(r.ec == std::errc::result_out_of_range && f == 7.0f, "out of range");

    Check(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast float");
    Check(std::bit_cast<float>(0xbf800000u) == -1.0f, "bit_cast back");

    int counter = 0;
    Task task = Steps(counter);
    Check(counter == 0, "coroutine starts suspended");
    task.handle.resume();
    Check(counter == 1 && !task.handle.done(), "coroutine suspends");
    task.handle.resume();
    Check(counter == 2 && task.handle.done(), "coroutine ends");
    task.handle.destroy();

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
