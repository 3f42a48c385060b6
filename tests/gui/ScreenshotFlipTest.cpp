/*
 * Checks that FlipRows reverses the order of pixel rows in place, and that WritePng returns false
 * and logs the path with the system's reason when the file cannot be written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Screenshot.h"
#include "platform/engine/Log.h"

namespace {

TEST(ScreenshotTest, FlipRowsTurnsTheImageUpsideDown) {
    struct Case {
        int width, height;
    } cases[] = {{3, 1}, {2, 2}, {1, 3}, {4, 5}};
    for (const auto& c : cases) {
        std::vector<uint8_t> px(size_t(c.width * c.height * 2));
        // The largest case holds 4 * 5 * 2 = 40 bytes, so no value repeats and a misplaced byte
        // cannot match by chance.
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i);
        std::vector<uint8_t> flipped = px;
        eng::Screenshot::FlipRows(flipped, c.width, c.height, 2);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width * 2; ++x)
                EXPECT_EQ(flipped[size_t(y * c.width * 2 + x)], px[size_t((c.height - 1 - y) * c.width * 2 + x)])
                    << c.width << "x" << c.height;
    }
}

TEST(ScreenshotTest, AWriteThatFailsIsReportedAsAFailure) {
    const std::vector<uint8_t> rgba(4 * 4 * 4, 200);
    struct Case {
        const char* path;
        // The two paths fail at different steps: /dev/full opens but refuses the data, while the
        // missing folder already stops the open.
        const char* why;
    } cases[] = {{"/dev/full", "(No space left on device)"}, {"/no/such/folder/shot.png", "(No such file or directory)"}};
    for (const auto& c : cases) {
        eng::LogCapture log;
        EXPECT_FALSE(eng::Screenshot::WritePng(c.path, rgba, 4, 4)) << c.path;
        EXPECT_TRUE(log.Contains(std::string("could not write the screenshot ") + c.path + " " + c.why)) << c.path;
        EXPECT_FALSE(log.Contains("screenshot written"));
    }
}

}  // namespace
