// A stand-in program for the process tests: writes its arguments, each followed
// by a NUL byte, to the file named by ZANFARO_ARGV_FILE and exits with the count.
// An argument "--sleep-ms=N" makes it wait N milliseconds first.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--sleep-ms=", 11) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[i] + 11)));
    const char* out = std::getenv("ZANFARO_ARGV_FILE");
    if (!out) return 100;
    const std::string temp = std::string(out) + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return 101;
    for (int i = 1; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
    std::fclose(f);
    // Appear whole or not at all, so the test never reads half a file.
    std::rename(temp.c_str(), out);
    return argc - 1;
}
