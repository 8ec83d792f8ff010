#include "platform/drawing/installed_fonts.h"

#include <gtest/gtest.h>

namespace lumetra::drawing {
namespace {

TEST(InstalledFontsDeathTest, AreStillFoundWhileTheProcessExits) {
    static const FontQuery query{{"Liberation Sans"}};
    const auto exitAndAskAgain = [] {
        // Registered first, so it runs after the library's own clean-up.
        std::atexit([] { std::_Exit(findInstalledFont(query) ? 0 : 1); });
        findInstalledFont(query);
        std::exit(2);
    };
    EXPECT_EXIT(exitAndAskAgain(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace lumetra::drawing
