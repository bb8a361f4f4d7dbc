/*
 * Gives a test a temporary folder, a recording notifier and helpers to write and read raw file
 * bytes. SetUp installs the notifier and keeps the previous one, and TearDown puts that one back.
 * Tests write their files under the folder, load them through the library and compare the bytes it
 * leaves there.
 */
#pragma once
// A data folder of its own for each test, and the library's tables released
// after it, so that tests never share files or tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <platform/notifier.h>
#include <platform/paths.h>

#include "data/data_tables.h"

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/data_tables_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        notifier_ = std::make_shared<platform::RecordingNotifier>();
        previous_ = platform::installNotifier(notifier_);
    }
    void TearDown() override {
        lomdrak::SetLocalVariableTextSource(nullptr);
        // Released while the folder and the recording notifier are still there, so the tables
        // never outlive the files they came from.
        lomdrak::dataTables().Release();
        platform::installNotifier(previous_);
        std::filesystem::remove_all(folder_);
    }

    std::wstring Folder() const { return folder_.wstring(); }
    std::filesystem::path File(const std::string& system, const std::string& name) const {
        return folder_ / system / name;
    }
    std::string Bytes(const std::filesystem::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteBytes(const std::filesystem::path& file, const std::string& bytes) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Copies the bytes with memcpy because the offset need not be aligned for a double. The caller
    // makes sure that eight bytes follow it.
    static double DoubleAt(const std::string& bytes, std::size_t offset) {
        double value = 0.0;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }

    std::filesystem::path folder_;
    std::shared_ptr<platform::RecordingNotifier> notifier_;
    std::shared_ptr<platform::Notifier> previous_;
};
