/*
 * Opens the system maths library through SharedLibrary under both binding modes, then checks how
 * failures are told. A failed open or lookup leaves a message in Error() and a null function
 * pointer.
 */
#include "engine/util/SharedLibrary.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

using Cosine = double (*)(double);

}  // namespace

// Stands outside the unnamed namespace because gtest looks for PrintTo in the namespace of the
// argument's type, and that lookup skips unnamed namespaces.
void PrintTo(SharedLibrary::Binding binding, std::ostream* os) {
    *os << (binding == SharedLibrary::Binding::Now ? "Now" : "Lazy");
}

namespace {

class SharedLibraryBindingTest : public ::testing::TestWithParam<SharedLibrary::Binding> {};

TEST_P(SharedLibraryBindingTest, OpensALibraryAndFindsItsFunctions) {
    SharedLibrary maths("libm.so.6", GetParam());
    ASSERT_TRUE(maths.IsOpen()) << maths.Error();
    Cosine cosine = nullptr;
    // Stops the test here on failure, since the next line calls through the pointer.
    ASSERT_TRUE(maths.Find(cosine, "cos"));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(maths.Error().empty()) << maths.Error();
}

INSTANTIATE_TEST_SUITE_P(Bindings, SharedLibraryBindingTest,
                         ::testing::Values(SharedLibrary::Binding::Now, SharedLibrary::Binding::Lazy),
                         [](const ::testing::TestParamInfo<SharedLibrary::Binding>& info) {
                             // Goes through PrintTo above, so the cases end in /Now and /Lazy.
                             return ::testing::PrintToString(info.param);
                         });

TEST(SharedLibraryTest, AMissingLibraryIsToldAndFindsNothing) {
    SharedLibrary none("libbrisola-no-such-library.so.0");
    EXPECT_FALSE(none.IsOpen());
    EXPECT_NE(none.Error().find("libbrisola-no-such-library.so.0"), std::string::npos) << none.Error();
    // Starts as a working function, so the null check below proves that Find cleared it.
    Cosine cosine = [](double) { return 2.0; };
    EXPECT_FALSE(none.Find(cosine, "cos"));
    EXPECT_EQ(cosine, nullptr);
}

TEST(SharedLibraryTest, AMissingFunctionIsNamed) {
    SharedLibrary maths("libm.so.6");
    Cosine cosine = [](double) { return 2.0; };
    EXPECT_FALSE(maths.Find(cosine, "brisola_no_such_function"));
    EXPECT_EQ(cosine, nullptr);
    EXPECT_EQ(maths.Error(), "no function brisola_no_such_function");
}

}  // namespace
}  // namespace engine
