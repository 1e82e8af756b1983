/*
 * Checks how a renderer decides between a shared material asset and a copy of its own, how a
 * material stores named properties, and how a mesh model rejects bad indices. The fixture puts one
 * shared material on one renderer. GetMaterial is the call that creates the private copy; from
 * then on DrawnMaterial returns that copy while SharedMaterial still returns the asset. Setting
 * another shared material discards the copy again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "engine/media/MeshModel.h"
#include "engine/media/MeshRenderer.h"

using namespace engine;

namespace {

std::shared_ptr<Material> MakeShield() {
  auto shield = std::make_shared<Material>();
  shield->SetAssetName("Shield");
  shield->SetShader("Shield");
  shield->SetColor(glm::vec4(0, 1, 1, 0.5f));
  shield->SetFloat("pulse", 0.25f);
  return shield;
}

class MaterialTest : public ::testing::Test {
 protected:
  // The world comes first because the dome is created in it, and the dome is held as a reference
  // to a component living there. googletest builds a new fixture for each test, so writes to the
  // shield do not carry over.
  World world;
  std::shared_ptr<Material> shield = MakeShield();
  MeshRenderer& dome = world.CreateObject("Dome").AddComponent<MeshRenderer>();
  void SetUp() override { dome.SetSharedMaterial(Asset<Material>(shield)); }
};

TEST_F(MaterialTest, FirstWriteMakesTheRenderersOwnCopyAndLeavesTheAssetAlone) {
  // Comparing addresses shows that asking what is drawn does not itself create a copy.
  EXPECT_EQ(dome.DrawnMaterial(), shield.get());
  EXPECT_FALSE(dome.HasOwnMaterial());

  Material& own = dome.GetMaterial();
  own.SetFloat("pulse", 0.9f);
  own.SetColor(glm::vec4(1));
  own.SetTextureOffset({0.5f, 0});

  EXPECT_EQ(&dome.GetMaterial(), &own) << "one copy per renderer";
  EXPECT_EQ(dome.SharedMaterial(), shield.get());
  EXPECT_EQ(dome.DrawnMaterial(), &own);
  // These are still the values MakeShield set, so the three writes above reached the copy alone.
  EXPECT_FLOAT_EQ(shield->GetFloat("pulse"), 0.25f);
  EXPECT_EQ(shield->Color(), glm::vec4(0, 1, 1, 0.5f));
  EXPECT_EQ(shield->TextureOffset(), glm::vec2(0));
  EXPECT_EQ(own.Shader(), "Shield") << "the copy starts as the shared material";
  EXPECT_EQ(own.AssetName(), "Shield (Instance)");

  MeshRenderer& other = world.CreateObject("Other dome").AddComponent<MeshRenderer>();
  other.SetSharedMaterial(Asset<Material>(shield));
  EXPECT_FLOAT_EQ(other.DrawnMaterial()->GetFloat("pulse"), 0.25f) << "another renderer still draws the asset";
}

TEST_F(MaterialTest, SwappingTheSharedMaterialDropsTheOwnCopy) {
  // The copy must exist before the swap, or the HasOwnMaterial check below would pass without
  // proving anything.
  dome.GetMaterial().SetFloat("pulse", 1);
  auto broken = std::make_shared<Material>();
  broken->SetColor(glm::vec4(1, 0, 0, 1));
  dome.SetSharedMaterial(Asset<Material>(broken));
  EXPECT_FALSE(dome.HasOwnMaterial());
  EXPECT_EQ(dome.DrawnMaterial(), broken.get());
  dome.color = glm::vec4(0.5f, 1, 1, 1);
  // Multiplied channel by channel: (1, 0, 0, 1) times (0.5, 1, 1, 1) gives (0.5, 0, 0, 1).
  EXPECT_EQ(dome.DrawnColor(), glm::vec4(0.5f, 0, 0, 1)) << "the tint multiplies the material's colour";
}

TEST_F(MaterialTest, CopiesOfARendererNeverShareItsOwnMaterial) {
  dome.GetMaterial().SetFloat("pulse", 0.6f);
  MeshRenderer& copy = Instantiate(dome);
  // This has to come before the GetMaterial call below, which would create a missing copy on
  // demand and hide the failure.
  ASSERT_TRUE(copy.HasOwnMaterial());
  EXPECT_NE(&copy.GetMaterial(), &dome.GetMaterial());
  copy.GetMaterial().SetFloat("pulse", 0.1f);
  EXPECT_FLOAT_EQ(dome.GetMaterial().GetFloat("pulse"), 0.6f);

  LineRenderer& line = world.CreateObject("Ray").AddComponent<LineRenderer>();
  line.GetMaterial().SetColor(glm::vec4(1, 1, 0, 1));
  EXPECT_EQ(line.SharedMaterial(), nullptr);
  EXPECT_EQ(line.DrawnColor(), glm::vec4(1, 1, 0, 1)) << "without a shared material the copy starts from defaults";
}

TEST(MaterialPropertiesTest, UnsetPropertiesReadAsZeroAndSettingAddsThem) {
  Material material;
  EXPECT_FALSE(material.HasFloat("dissolve"));
  EXPECT_FLOAT_EQ(material.GetFloat("dissolve"), 0);
  material.SetFloat("dissolve", 0.3f);
  material.SetFloat("dissolve", 0.4f);
  material.SetVector("wind", {1, 0, 0, 2});
  material.SetColor("rim", {0, 1, 1, 1});
  // Two writes to one name leave a single entry holding the later value.
  EXPECT_EQ(material.Floats().size(), 1u);
  EXPECT_FLOAT_EQ(material.GetFloat("dissolve"), 0.4f);
  EXPECT_EQ(material.GetVector("wind"), glm::vec4(1, 0, 0, 2));
  EXPECT_FALSE(material.HasVector("rim")) << "colours and vectors are kept apart";
  EXPECT_EQ(material.GetColor("rim"), glm::vec4(0, 1, 1, 1));
}

TEST(MaterialPropertiesTest, RefusesAShaderTheRendererDoesNotHave) {
  Material material;
  try {
    material.SetShader("Toon");
    ADD_FAILURE() << "accepted an unknown shader";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "shader: expected one of Lit, Unlit, Transparent, Additive, Shield (there is no \"Toon\")");
  }
  EXPECT_EQ(material.Shader(), "Lit") << "a refused shader keeps the old one";
}

TEST(MeshModelTest, LoadingRejectsBrokenTriangles) {
  MeshModel wedge;
  // Four vertices make 0 to 3 the valid index range, and six indices make two triangles. The
  // largest coordinate on each axis is 1, which gives the upper corner of the bounds.
  wedge.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  wedge.triangles = {0, 1, 2, 0, 2, 3};
  EXPECT_NO_THROW(wedge.OnLoaded());
  EXPECT_EQ(wedge.TriangleCount(), 2u);
  EXPECT_EQ(wedge.Bounds().second, glm::vec3(1));

  struct Case {
    std::vector<int32_t> triangles;
    const char* message;
  } cases[] = {
      {{0, 1}, "triangles: expected index triples"},
      {{}, "triangles: expected index triples"},
      {{0, 1, 4}, "triangles[2]: expected a vertex index from 0 to 3, got 4"},
      {{0, -1, 2}, "triangles[1]: expected a vertex index from 0 to 3, got -1"},
  };
  for (const Case& c : cases) {
    // Just the triangles change between cases; the four vertices stay, so the messages keep naming
    // the range 0 to 3.
    wedge.triangles = c.triangles;
    try {
      wedge.OnLoaded();
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const std::invalid_argument& error) {
      // Matched as a substring, so the error may carry other text around the expected message.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
