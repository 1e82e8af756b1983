/*
 * Writes loaded prototypes and assets back to JSON and checks the result by comparing single
 * values, by loading a written template again, and by comparing an asset with the JSON expected
 * for it.
 */
#include <gtest/gtest.h>

#include "DataFolderFixture.h"
#include "TestTypes.h"
#include "engine/data/JsonWriter.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

using JsonWriterTest = DataFolderFixture;

TEST_F(JsonWriterTest, WritesFieldsAsTheLoaderReadsThem) {
  ResourceStore& store = Load();
  const Json written = JsonWriter::WriteObject(*store.Template("Scorpion"));
  const Json& mover = written.at("components").at(1);
  EXPECT_EQ(written.at("layer"), "Enemy");
  EXPECT_EQ(mover.at("type"), "Mover");
  EXPECT_EQ(mover.at("gait"), "Run") << "an enum by name";
  EXPECT_EQ(mover.at("speed"), 4);
  EXPECT_EQ(mover.at("color"), Json::parse("[1, 0.5, 0, 1]"));
  EXPECT_EQ(mover.at("body"), "Visual/Tail");
  EXPECT_EQ(mover.at("target"), ".");
  EXPECT_EQ(mover.at("spawn"), "Egg");
  EXPECT_EQ(mover.at("waves"), "Waves");
  EXPECT_EQ(mover.at("stages").at(1), Json::parse(R"({"health": 20, "counts": [4]})"));
  // The angle has been through a quaternion and back, so it carries a rounding error and needs a
  // tolerance.
  EXPECT_NEAR(mover.at("tilt").at(2).get<float>(), 90, 1e-3);
  EXPECT_EQ(written.at("children").at(0).at("children").at(0).at("active"), false);
}

TEST_F(JsonWriterTest, AWrittenTemplateLoadsBackTheSame) {
  // Kept as a JSON value, because the second load replaces the prototype it was written from.
  const Json original = JsonWriter::WriteObject(*Load().Template("Nest"));
  // The JSON goes in unchanged, so the name NestCopy that the store finds it by comes from the
  // file's name.
  WriteFile("templates/NestCopy.json", original.dump(2));
  const Json reloaded = JsonWriter::WriteObject(*Load().Template("NestCopy"));
  EXPECT_EQ(reloaded, original);
}

TEST_F(JsonWriterTest, AnAssetWritesBackToItsFile) {
  ResourceStore& store = Load();
  EXPECT_EQ(JsonWriter::WriteAsset(*store.Asset<datatest::WaveTable>("Waves")),
            Json::parse(R"({"type": "WaveTable", "counts": [10, 20, 40], "enemy": "Scorpion", "next": "Waves"})"));
}

}  // namespace
