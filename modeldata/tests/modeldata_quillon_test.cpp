// Quillon, loaded by file name and bound by name as the scene does: writes
// its two models into the user's data folder, whole or not at all.
#include "frame_contract.h"
#include "generated_models.h"

#include <platform/codec.h>
#include <platform/dynlib.h>
#include <platform/paths.h>

#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fc = frame_contract;
namespace fs = std::filesystem;
using WriteModel = unsigned char (*)(const wchar_t*, wchar_t*);

// Each test gets its own data folder through XDG_DATA_HOME and calls the library through the two
// exports bound in SetUp. The library has to look the variable up at each call, not once when it
// loads: ALongPathIsCutToTheBuffer changes it after SetUp and expects the new folder.
class modeldata_Quillon : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied at once, since setenv may invalidate the pointer getenv returned.
        if (old) oldDataHome_ = old;
        hadDataHome_ = old != nullptr;
        ::setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
        // A fatal failure here skips the test body but still runs TearDown, so the variable is
        // restored.
        ASSERT_TRUE(library_.load(fs::path(NCSIM_BIN_DIR) / "libQuillon.so")) << library_.error();
        machine_ = library_.function<WriteModel>("x_data_main");
        pendant_ = library_.function<WriteModel>("x_data_rjh");
        ASSERT_NE(machine_, nullptr);
        ASSERT_NE(pendant_, nullptr);
    }
    void TearDown() override {
        if (hadDataHome_)
            ::setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    fs::path Adm() const { return data_.path() / "NCSimData" / "adm"; }
    static std::string Bytes(const fs::path& file) { return platform::readFileBytes(file).value_or("<missing>"); }
    static std::string Generated(std::string_view file) { return Bytes(modeldata_test::GeneratedModel(file)); }

    testing_support::TempDir data_{"quillon"};
    platform::DynamicLibrary library_;
    WriteModel machine_ = nullptr;
    WriteModel pendant_ = nullptr;
    wchar_t path_[1024] = {};

private:
    std::string oldDataHome_;
    bool hadDataHome_ = false;
};

TEST_F(modeldata_Quillon, EachCallWritesItsModelWholeUnderTheSameName) {
    const struct {
        WriteModel* write;
        const wchar_t* name;
        std::string_view generated;
    } models[] = {{&machine_, L"\\nm.x", fc::kMachineFile}, {&pendant_, L"\\rjh.x", fc::kPendantFile}};
    for (const auto& model : models) {
        const fs::path expected = Adm() / std::string(model.generated);
        // The second call has to replace the file the first one left.
        for (int call = 0; call < 2; ++call) {
            // The fill leaves no terminator and wipes the last call's path, so the check below
            // relies on text and terminator this call wrote.
            std::wmemset(path_, L'#', 1024);
            ASSERT_EQ((*model.write)(model.name, path_), 1) << model.generated << " call " << call;
            EXPECT_EQ(fs::path(path_), expected);
            const std::string written = Bytes(expected);
            EXPECT_EQ(written.size(), Generated(model.generated).size());
            EXPECT_TRUE(written == Generated(model.generated)) << model.generated;
        }
    }
}

TEST_F(modeldata_Quillon, AnExistingFolderIsKeptWithWhatItHolds) {
    data_.write("NCSimData/adm/notes.txt", "mine");
    ASSERT_EQ(machine_(L"\\nm.x", path_), 1);
    EXPECT_EQ(Bytes(Adm() / "notes.txt"), "mine");
    EXPECT_EQ(Bytes(Adm() / "nm.x"), Generated(fc::kMachineFile));
}

TEST_F(modeldata_Quillon, AReadOnlyFolderGivesFalseAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop root";
    data_.write("NCSimData/adm/nm.x", "old");
    // Without the write bit no entry can be created, renamed or removed in the folder. The old
    // file itself stays writable, so finding it unchanged shows that the call does not write into
    // it in place.
    fs::permissions(Adm(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(machine_(L"\\nm.x", path_), 0);
    // Given back before the other checks so that the folder can be cleaned up; the check above is
    // an EXPECT, so this line is reached even when it fails.
    fs::permissions(Adm(), fs::perms::owner_all);
    EXPECT_EQ(fs::path(path_), Adm() / "nm.x");
    EXPECT_EQ(Bytes(Adm() / "nm.x"), "old");
}

// A file-size limit cuts the write short, as a full disk would; root too.
TEST_F(modeldata_Quillon, AShortWriteGivesFalseAndKeepsTheOldFile) {
    data_.write("NCSimData/adm/rjh.x", "old");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Only the soft limit drops; with the hard limit kept, the process may raise it again without
    // privileges.
    limited.rlim_cur = 4096;
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error. It is
    // ignored before the limit drops and restored only after the limit is lifted.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const unsigned char result = pendant_(L"\\rjh.x", path_);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Bytes(Adm() / "rjh.x"), "old");
    // Nothing half-written is left beside it.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Adm())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(modeldata_Quillon, OnlyOnePlainFileNameIsTaken) {
    // One leading separator is allowed, as the names further down show; two separators, a folder
    // part, dots or an empty name are refused.
    for (const wchar_t* name : {L"..\\x.x", L"../x.x", L"", L"\\", L"..", L"\\..", L".", L"sub\\x.x", L"\\sub/x.x",
                                L"\\\\x.x", L"/tmp/x.x"}) {
        std::wmemset(path_, L'#', 1024);
        EXPECT_EQ(machine_(name, path_), 0) << "name \"" << platform::wideToUtf8(name) << "\"";
        EXPECT_EQ(path_[0], L'\0');
    }
    EXPECT_FALSE(fs::exists(data_.path() / "NCSimData" / "x.x"));
    // The refusal has to come before any folder is made.
    EXPECT_FALSE(fs::exists(Adm()));
    EXPECT_EQ(machine_(nullptr, path_), 0);
    EXPECT_EQ(machine_(L"\\nm.x", nullptr), 0);

    for (const wchar_t* name : {L"\\nm.x", L"/nm.x", L"nm.x"}) {
        EXPECT_EQ(machine_(name, path_), 1) << platform::wideToUtf8(name);
        EXPECT_EQ(fs::path(path_), Adm() / "nm.x");
    }
}

TEST_F(modeldata_Quillon, ALongPathIsCutToTheBuffer) {
    fs::path deep = data_.path();
    while (deep.string().size() < 1100) deep /= std::string(200, 'd');
    ::setenv("XDG_DATA_HOME", deep.c_str(), 1);
    const fs::path full = deep / "NCSimData" / "adm" / "nm.x";
    ASSERT_EQ(machine_(L"\\nm.x", path_), 1);
    // 1023 characters and the terminator fill path_. The call still returns 1, because the file
    // itself is written under the full path.
    EXPECT_EQ(std::wcslen(path_), 1023u);
    EXPECT_EQ(platform::wideToUtf8(path_), full.string().substr(0, 1023));
    EXPECT_EQ(Bytes(full), Generated(fc::kMachineFile));
}

}  // namespace
