/*
 * Runs the particle, shine and trail effects frame by frame and judges them by the vertices in the
 * canvas's last draw list. Tests add an effect to a node, call Frames, then compare vertex counts
 * and window-space bounds with the expected motion. The effects run on elapsed time, so the number
 * of Frames calls before a check is part of what it expects.
 */
#include "engine/canvas/CanvasFixture.h"
#include "engine/canvas/effects/Effects.h"

using namespace chalk;

namespace {

class EffectsTest : public test::CanvasFixture {
 protected:
  // Window-space bounds of what the last frame drew, from vertex `from` on.
  Rect Drawn(size_t from = 0) {
    // Starts inside out so that the first vertex sets both corners; if nothing was drawn from
    // `from` on, min stays above max.
    Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    const auto& vertices = canvas_.LastDrawList().Vertices();
    for (size_t i = from; i < vertices.size(); ++i) {
      r.min = glm::min(r.min, vertices[i].position);
      r.max = glm::max(r.max, vertices[i].position);
    }
    return r;
  }
  size_t VertexCount() { return canvas_.LastDrawList().Vertices().size(); }
};

TEST_F(EffectsTest, ParticlesBurstOnceThenDisableOrDestroy) {
  Node* node = Node::Create("Burst", canvas_.Root());
  auto* burst = node->AddComponent<Particles>();
  burst->count = 12;
  burst->lifetime = {0.2f, 0.3f};
  Frames();
  EXPECT_EQ(burst->AliveCount(), 12);
  // Four vertices for each of the 12 particles.
  EXPECT_EQ(VertexCount(), 48u);
  Rect first = Drawn();
  Frames(5);
  EXPECT_GT(Drawn().Size().x, first.Size().x) << "they fly apart";
  Frames(20);
  EXPECT_EQ(burst->AliveCount(), 0);
  EXPECT_FALSE(burst->Enabled());
  EXPECT_EQ(VertexCount(), 0u);
  burst->SetEnabled(true);
  Frames();
  EXPECT_EQ(burst->AliveCount(), 12) << "enabling plays it again";

  Node* doomed = Node::Create("Doomed", canvas_.Root());
  auto* other = doomed->AddComponent<Particles>();
  other->whenDone = ParticlesEnd::Destroy;
  other->lifetime = {0.1f, 0.1f};
  Ref<Node> ref(doomed);
  Frames(10);
  EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, ShineSweepsInsideTheImageOnce) {
  Node* node = Box("Card", nullptr, {200, 100});
  auto* shine = node->AddComponent<Shine>();
  shine->duration = 0.5f;
  Frames();
  auto corners = node->WorldCorners();
  glm::vec2 lo = canvas_.WorldToWindow(corners[1]), hi = canvas_.WorldToWindow(corners[3]);
  std::vector<float> lefts;
  for (int i = 0; i < 34; ++i) {
    Frames();
    // The image's own quad is the first four vertices; with no more than that, the band is not
    // showing in this frame.
    if (VertexCount() <= 4) continue;
    Rect band = Drawn(4);
    EXPECT_GE(band.min.x, lo.x - 0.01f);
    EXPECT_LE(band.max.x, hi.x + 0.01f);
    EXPECT_GE(band.min.y, lo.y - 0.01f);
    EXPECT_LE(band.max.y, hi.y + 0.01f);
    // Twice the band's centre, left unhalved because only the order matters.
    lefts.push_back(band.min.x + band.max.x);
  }
  ASSERT_GT(lefts.size(), 20u);
  for (size_t i = 1; i < lefts.size(); ++i) EXPECT_GE(lefts[i], lefts[i - 1]) << "left to right";
  EXPECT_FALSE(shine->IsPlaying());
  Frames(60);
  EXPECT_EQ(VertexCount(), 4u) << "once only";

  shine->loop = true;
  shine->interval = 0.5f;
  shine->Play();
  int lit = 0;
  for (int i = 0; i < 180; ++i) {
    Frames();
    lit += VertexCount() > 4 ? 1 : 0;
  }
  // Sweep and pause both last 0.5 s, so 90 of the 180 frames are lit, give or take those at the
  // edges.
  EXPECT_NEAR(lit, 90, 6) << "half the time on a loop with an equal pause";
}

TEST_F(EffectsTest, TrailFollowsTheNodeAndFades) {
  Node* node = Node::Create("Comet", canvas_.Root());
  auto* trail = node->AddComponent<Trail>();
  trail->time = 0.3f;
  for (int i = 0; i < 20; ++i) {
    // Moves from -100 to 90 in steps of 10.
    node->SetAnchoredPosition({-100 + 10.0f * i, 0});
    Frames();
  }
  EXPECT_GT(trail->PointCount(), 10);
  EXPECT_GT(VertexCount(), 30u);
  Rect drawn = Drawn();
  EXPECT_GT(drawn.Size().x, 100) << "the ribbon spans the way it came";
  EXPECT_NEAR(drawn.max.x, Window(node).x, 9) << "and ends at the node";
  Frames(30);
  EXPECT_LE(trail->PointCount(), 1) << "old points expire";
  EXPECT_EQ(VertexCount(), 0u);
}

}  // namespace
