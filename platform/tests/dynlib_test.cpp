/*
 * Tests that DynamicLibrary loads a shared library, finds its functions, tells why a load failed
 * and hands the library over when moved, with the C math library as the real one to load.
 */
#include <platform/dynlib.h>

#include <gtest/gtest.h>

#include <utility>

using platform::DynamicLibrary;

namespace {

constexpr const char* kSystemLibrary = "libm.so.6";
using CosFunction = double (*)(double);

}  // namespace

TEST(DynamicLibrary, LoadsALibraryAndFindsItsFunctions)
{
    DynamicLibrary lib;
    EXPECT_FALSE(lib.isLoaded());
    // For glibc a null handle means the default search order, so a lookup that went through to
    // dlsym could find cos elsewhere in the process. The class has to answer null by itself.
    EXPECT_EQ(lib.symbol("cos"), nullptr);
    ASSERT_TRUE(lib.load(kSystemLibrary)) << lib.error();
    EXPECT_TRUE(lib.isLoaded());
    EXPECT_TRUE(lib.error().empty());

    const auto cosine = lib.function<CosFunction>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(lib.symbol("no_such_function_here"), nullptr);
    EXPECT_EQ(lib.symbol(nullptr), nullptr);

    lib.unload();
    EXPECT_FALSE(lib.isLoaded());
    EXPECT_EQ(lib.symbol("cos"), nullptr);
}

TEST(DynamicLibrary, FailedLoadReportsWhy)
{
    struct Case {
        const char* path;
        const char* inError;
    };
    const Case cases[] = {
        {"/nonexistent/libnothing.so", "libnothing.so"},
        {"libnothing-at-all.so.9", "libnothing-at-all.so.9"},
        {"", "empty"},  // would otherwise open the program itself
    };
    for (const auto& c : cases) {
        DynamicLibrary lib;
        // Loading a real library first shows that a failed load also drops the one held before.
        ASSERT_TRUE(lib.load(kSystemLibrary));
        EXPECT_FALSE(lib.load(c.path)) << c.path;
        EXPECT_FALSE(lib.isLoaded()) << "a failed load leaves nothing loaded";
        EXPECT_NE(lib.error().find(c.inError), std::string::npos) << lib.error();
        EXPECT_EQ(lib.symbol("cos"), nullptr);
    }
}

TEST(DynamicLibrary, MovingHandsTheLibraryOver)
{
    DynamicLibrary first;
    ASSERT_TRUE(first.load(kSystemLibrary));
    DynamicLibrary second(std::move(first));
    // If the moved-from object kept the handle, two objects would claim the same library.
    EXPECT_FALSE(first.isLoaded());
    ASSERT_TRUE(second.isLoaded());
    EXPECT_NE(second.symbol("cos"), nullptr);

    DynamicLibrary third;
    third = std::move(second);
    EXPECT_FALSE(second.isLoaded());
    EXPECT_NE(third.function<CosFunction>("cos"), nullptr);
}
