/*
 * Checks frame by frame that Rotate turns and Move shifts an object in proportion to elapsed time.
 * Both are measured against a baseline taken after a first frame, so the results do not depend on
 * what that frame did.
 */
#include "framework/ui/effects/Rotate.hpp"

#include "UiTestScene.hpp"
#include "engine/core/Time.hpp"
#include "framework/ui/effects/Move.hpp"

namespace {

using engine::GameObject;

class RotateMoveTest : public fwui_test::UiScene
{
protected:
    // The time scale is global and would otherwise stay at 0 for later tests.
    ~RotateMoveTest() override { engine::Time::SetTimeScale(1); }
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& object = GameObject::Create("Spinner", &canvas);
    engine::RectTransform& rt = engine::RectTransform::Of(object);
};

TEST_F(RotateMoveTest, RotateFollowsScaledOrRealTime)
{
    auto& rotate = object.AddComponent<fw::Rotate>();
    rotate.eulerAngle = {0, 0, 90};
    Frame(0.5f);
    const float afterFirst = rt.localRotation();
    Frame(0.5f);
    // 90 degrees a second over half a second is 45.
    EXPECT_NEAR(rt.localRotation() - afterFirst, 45, 1e-3);
    engine::Time::SetTimeScale(0);
    Frame(0.5f);
    EXPECT_NEAR(rt.localRotation() - afterFirst, 45, 1e-3) << "paused game time";
    rotate.timeScale = false;
    Frame(0.5f);
    EXPECT_NEAR(rt.localRotation() - afterFirst, 90, 1e-3) << "real time goes on";
}

TEST_F(RotateMoveTest, MoveStepsInItsOwnTurnedAxes)
{
    auto& move = object.AddComponent<fw::Move>();
    move.speed = {10, 0, 0};
    Frame(0.5f);
    const engine::Vector2 start = rt.localPosition();
    Frame(1.0f);
    EXPECT_NEAR(rt.localPosition().x - start.x, 10, 1e-3);
    EXPECT_NEAR(rt.localPosition().y - start.y, 0, 1e-3);
    rt.SetLocalRotation(90); // x of the object now points up
    Frame(1.0f);
    EXPECT_NEAR(rt.localPosition().x - start.x, 10, 1e-3);
    // The turned object steps 10 along its own x, which is now the parent's y, so the offset goes
    // from (10, 0) to (10, 10).
    EXPECT_NEAR(rt.localPosition().y - start.y, 10, 1e-3);
}

} // namespace
