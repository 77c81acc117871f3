/*
 * Checks the arithmetic that places scene content on an output image. Matrices are verified by
 * where they send points. The canvas fit is verified by mapping the corners of the 1080x1920
 * scene, centred on the origin with y up, to pixels with y down.
 */
#include <gtest/gtest.h>

#include "engine/render/affine2.h"
#include "engine/render/canvas_fit.h"

namespace engine {
namespace {

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(Affine2, ComposesParentTimesChild) {
    // Child rotated a quarter turn, then the parent moves it: the child's +x axis points up.
    const Affine2 m = Affine2::translate(10, 20) * Affine2::rotateDegrees(90) * Affine2::scale(2, 3);
    // The rightmost factor acts first: (1, 0) scales to (2, 0), turns to (0, 2) and moves to (10,
    // 22).
    expectNear(m.apply({1, 0}), {10, 22});
    expectNear(m.apply({0, 1}), {7, 20});
    EXPECT_EQ(Affine2::rotateDegrees(-270), Affine2::rotateDegrees(90));  // quarter turns are exact
}

TEST(Affine2, InverseUndoesAndRejectsCollapsedTransforms) {
    const Affine2 m = Affine2::translate(-5, 8) * Affine2::rotateDegrees(33) * Affine2::scale(1.5f, 0.5f);
    const auto inv = m.inverse();
    ASSERT_TRUE(inv);
    expectNear(inv->apply(m.apply({3, -7})), {3, -7});
    // A zero scale flattens the x axis, so no inverse exists and the optional is empty.
    EXPECT_FALSE(Affine2::scale(0, 1).inverse());
}

TEST(CanvasFit, MapsCanvasCornersIntoTheCentredRect) {
    struct Case { int w, h; float left, top, right, bottom; };
    const Case cases[] = {
        {1080, 1920, 0, 0, 1080, 1920},
        {540, 960, 0, 0, 540, 960},
        {200, 200, 44, 0, 44 + 112.5f, 200},   // bars left and right
        {100, 400, 0, 111, 100, 111 + 177.78f},  // bars above and below
    };
    // Bars land on whole pixels: 200x200 scales by 200/1920, giving a width of 112.5 and an exact
    // bar of 43.75, expected as 44.
    for (const Case& c : cases) {
        const Affine2 m = CanvasFit::forOutput(c.w, c.h).sceneToPixels();
        const Vec2 topLeft = m.apply({-540, 960}), bottomRight = m.apply({540, -960});
        EXPECT_NEAR(topLeft.x, c.left, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(topLeft.y, c.top, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(bottomRight.x, c.right, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(bottomRight.y, c.bottom, 0.01f) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace engine
