// A fresh folder for one test, named after it and removed afterwards, with small helpers to
// put files into it and read them back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/read_text.h"

namespace test_support {

// The object owns its folder: the constructor empties and makes it, the destructor removes it with
// all it holds. The path depends only on the process and the running test, so a second TempDir in
// the same test would clear and share the first one's folder.
struct TempDir {
    std::filesystem::path path;

    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "no-test";
        // Names of parameterised tests contain slashes, which would otherwise turn into nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '-');
        path = std::filesystem::temp_directory_path() / ("marvo-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        // The error_code form does not throw on a failed removal, which in a destructor would end
        // the program.
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return read_text(path / name); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order, so tests can compare the list only once it is
        // sorted.
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace test_support
