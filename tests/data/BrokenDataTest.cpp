/*
 * Checks what loading a data folder reports, and what it leaves in place, when a file in the
 * folder is wrong. A table of cases feeds one parameterised test, which loads the good folder,
 * spoils it on disk, loads again and then compares the error text and the state of the store. The
 * good load has to come first, because the checks that old prototypes and layers survive are made
 * against it. Two further tests cover a first load that fails, with no earlier state to fall back
 * on, and a folder that does not exist.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataFolderFixture.h"
#include "TestTypes.h"

namespace {

// One broken file (nullopt removes it) and the whole message loading it
// must give.
struct BrokenCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores, as GoogleTest demands of parameter names.
  std::string label;
  // Path from the root of the data folder; parent folders are created when missing. The message
  // may name another file: the loop case writes templates/Loop.json, yet its error is reported for
  // templates/Pen.json.
  std::string file;
  // An empty text would still leave a file in place, which is a different failure from a missing
  // file.
  std::optional<std::string> text;
  // Reads as the file, then a JSON Pointer to the offending value, then what was expected there.
  // The pointer / stands for the file as a whole. A slash inside a key is written ~1, so the
  // override key Visual/Nope shows up as /children/0/overrides/Visual~1Nope.
  std::string message;
  bool messageIsPrefix = false;  // the parser's own wording follows
  // Written after the first file and before the load, and skipped while the name is empty. The
  // loop case uses it, since the cycle Loop > Pen > Loop takes two templates.
  std::string otherFile = {};    // a second file the case needs
  std::string otherText = {};
};

// A template whose Mover the cases vary.
std::string Rock(const std::string& moverFields) {
  // The argument is pasted straight after the Mover's type, so it must begin with a comma or be
  // empty: , "count": 2.5 gives {"type": "Mover", "count": 2.5}. Mover is component 0 and Body is
  // component 1, which is why the messages of these cases point into /components/0. The child
  // Visual has no components, so the path Visual finds an object without a Body, while Visual/Nope
  // finds no object at all.
  return R"({"name": "Rock", "children": [{"name": "Visual"}],
             "components": [{"type": "Mover")" +
         moverFields + R"(}, {"type": "Body", "radius": 1}]})";
}

// The rows change a copy of the basic fixture and lean on its contents: Scorpion and Nest are
// templates there, Nest has no Body on its root, Waves is a WaveTable and Hello is a Note. The
// names Ghost, Moon, Sparks and Nope must stay unused in it. A change to that fixture, or to the
// fields the test types list, can change the messages expected here.
std::vector<BrokenCase> Cases() {
  // The numbers sit just past a limit. In BadJson the comma is character 20, so the parser stops
  // at the brace in column 21. A count of 2147483648 is one above the largest 32-bit integer and
  // -2147483649 one below the smallest. 18446744073709551615 is 2^64 - 1, whose low 32 bits read
  // as -1, so a range check made after narrowing would let it through. A float ends near 3.4e38,
  // so -3.5e38, 1e39 and 1e300 are valid doubles that would turn infinite as floats.
  return {
      {"BadJson", "templates/Scorpion.json", R"({"name": "Scorpion",})",
       "templates/Scorpion.json: /: expected valid JSON (at line 1, column 21: ", true},
      {"UnknownComponentType", "templates/Rock.json", R"({"name": "Rock", "components": [{"type": "Boulder"}]})",
       "templates/Rock.json: /components/0/type: expected a registered component type (there is no \"Boulder\")"},
      {"UnknownField", "templates/Rock.json", R"({"name": "Rock", "components": [{"type": "Body", "radiuss": 1}]})",
       "templates/Rock.json: /components/0/radiuss: expected a known field (one of: radius)"},
      {"WrongValueType", "templates/Rock.json",
       R"({"name": "Rock", "components": [{"type": "Mover"}, {"type": "Body", "radius": "big"}]})",
       "templates/Rock.json: /components/1/radius: expected a number"},
      {"ComponentCheckFails", "templates/Rock.json",
       R"({"name": "Rock", "components": [{"type": "Body", "radius": -1}]})",
       "templates/Rock.json: /components/0/radius: expected a radius above 0"},
      {"EnabledNotABool", "templates/Rock.json", Rock(R"(, "enabled": "yes")"),
       "templates/Rock.json: /components/0/enabled: expected true or false"},
      {"NotABool", "templates/Rock.json", Rock(R"(, "armed": 1)"),
       "templates/Rock.json: /components/0/armed: expected true or false"},
      {"NotAWholeNumber", "templates/Rock.json", Rock(R"(, "count": 2.5)"),
       "templates/Rock.json: /components/0/count: expected a whole number"},
      {"WholeNumberBeyond32Bits", "templates/Rock.json", Rock(R"(, "count": 2147483648)"),
       "templates/Rock.json: /components/0/count: expected a whole number from -2147483648 to 2147483647"},
      {"WholeNumberBelow32Bits", "templates/Rock.json", Rock(R"(, "count": -2147483649)"),
       "templates/Rock.json: /components/0/count: expected a whole number from -2147483648 to 2147483647"},
      {"WholeNumberThatWouldWrapToMinusOne", "templates/Rock.json", Rock(R"(, "count": 18446744073709551615)"),
       "templates/Rock.json: /components/0/count: expected a whole number from -2147483648 to 2147483647"},
      {"EnumNumberBeyond64Bits", "templates/Rock.json", Rock(R"(, "gait": 18446744073709551615)"),
       "templates/Rock.json: /components/0/gait: expected one of: Walk, Run, Burrow"},
      {"NumberBeyondAFloat", "templates/Rock.json", Rock(R"(, "speed": 1e300)"),
       "templates/Rock.json: /components/0/speed: expected a finite number"},
      {"NegativeNumberBeyondAFloat", "templates/Rock.json", Rock(R"(, "speed": -3.5e38)"),
       "templates/Rock.json: /components/0/speed: expected a finite number"},
      {"VectorBeyondAFloat", "templates/Rock.json", Rock(R"(, "offset": [0, 0, -1e300])"),
       "templates/Rock.json: /components/0/offset: expected an array of 3 finite numbers"},
      {"RotationBeyondAFloat", "templates/Rock.json", Rock(R"(, "tilt": [1e39, 0, 0])"),
       "templates/Rock.json: /components/0/tilt: expected an array of 3 finite numbers (Euler degrees)"},
      {"PositionBeyondAFloat", "templates/Rock.json",
       R"({"name": "Rock", "transform": {"position": [-1e300, 0, 0]}})",
       "templates/Rock.json: /transform/position: expected an array of 3 finite numbers"},
      {"UnknownSceneName", "templates/Rock.json", Rock(R"(, "nextScene": "Moon")"),
       "templates/Rock.json: /components/0/nextScene: expected the name of a scene in scenes.json (there is no "
       "scene \"Moon\")"},
      {"UnknownTemplateName", "templates/Rock.json", Rock(R"(, "effectName": "Sparks")"),
       "templates/Rock.json: /components/0/effectName: expected the name of a template (there is no template "
       "\"Sparks\")"},
      {"BadEnumName", "templates/Rock.json", Rock(R"(, "gait": "Fly")"),
       "templates/Rock.json: /components/0/gait: expected one of: Walk, Run, Burrow"},
      {"ShortVector", "templates/Rock.json", Rock(R"(, "offset": [1, 2])"),
       "templates/Rock.json: /components/0/offset: expected an array of 3 numbers"},
      {"RotationNotEuler", "templates/Rock.json", Rock(R"(, "tilt": "up")"),
       "templates/Rock.json: /components/0/tilt: expected an array of 3 numbers (Euler degrees)"},
      {"UnknownNestedField", "templates/Rock.json", Rock(R"(, "stage": {"healht": 3})"),
       "templates/Rock.json: /components/0/stage/healht: expected a known field (one of: health, counts)"},
      {"WrongTypeInList", "templates/Rock.json", Rock(R"(, "stages": [{"health": 1}, {"health": "full"}])"),
       "templates/Rock.json: /components/0/stages/1/health: expected a number"},
      {"UnresolvedPath", "templates/Rock.json", Rock(R"(, "body": "Visual/Nope")"),
       "templates/Rock.json: /components/0/body: expected a path to an object in template Rock (nothing at "
       "\"Visual/Nope\")"},
      {"PathWithoutThatComponent", "templates/Rock.json", Rock(R"(, "body": "Visual")"),
       "templates/Rock.json: /components/0/body: expected a path to an object with a Body (\"Visual\" has none)"},
      {"UnresolvedTemplate", "templates/Rock.json", Rock(R"(, "spawn": "Ghost")"),
       "templates/Rock.json: /components/0/spawn: expected the name of a template (there is no template \"Ghost\")"},
      {"TemplateWithoutThatComponent", "templates/Rock.json", Rock(R"(, "spawnBody": "Nest")"),
       "templates/Rock.json: /components/0/spawnBody: expected a template whose root has a Body (\"Nest\" has none)"},
      {"UnresolvedAsset", "templates/Rock.json", Rock(R"(, "waves": "Nope")"),
       "templates/Rock.json: /components/0/waves: expected the name of a data asset (there is no asset \"Nope\")"},
      {"AssetOfAnotherType", "templates/Rock.json", Rock(R"(, "waves": "Hello")"),
       "templates/Rock.json: /components/0/waves: expected the name of a WaveTable asset (\"Hello\" is a Note)"},
      {"UnknownObjectKey", "templates/Rock.json", R"({"name": "Rock", "colour": [1, 0, 0]})",
       "templates/Rock.json: /colour: expected a known key (one of: name, tag, layer, active, transform, components, "
       "children)"},
      {"ObjectWithoutName", "templates/Rock.json", R"({"components": []})",
       "templates/Rock.json: /name: expected the object's name (a string)"},
      {"UnknownLayer", "templates/Rock.json", R"({"name": "Rock", "layer": "Water"})",
       "templates/Rock.json: /layer: expected a layer from physics.json (one of: Default, Player, Enemy)"},
      {"OverridePathMissing", "templates/Pen.json",
       R"({"name": "Pen", "children": [{"template": "Scorpion", "overrides": {"Visual/Nope": {"Body": {}}}}]})",
       "templates/Pen.json: /children/0/overrides/Visual~1Nope: expected a path to an object inside the instance "
       "(nothing at \"Visual/Nope\")"},
      {"OverrideComponentMissing", "templates/Pen.json",
       R"({"name": "Pen", "children": [{"template": "Scorpion", "overrides": {"Visual": {"Body": {"radius": 1}}}}]})",
       "templates/Pen.json: /children/0/overrides/Visual/Body: expected a component of that object (it has: "
       "Transform)"},
      {"OverrideUnknownField", "templates/Pen.json",
       R"({"name": "Pen", "children": [{"template": "Scorpion", "overrides": {"": {"Body": {"mass": 2}}}}]})",
       "templates/Pen.json: /children/0/overrides//Body/mass: expected a known field (one of: radius)"},
      {"InstanceOfNoTemplate", "templates/Pen.json", R"({"name": "Pen", "children": [{"template": "Ghost"}]})",
       "templates/Pen.json: /children/0/template: expected the name of a template (there is no template \"Ghost\")"},
      {"TemplateContainsItself", "templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Pen"}]})",
       "templates/Pen.json: /children/0/template: expected a template that does not contain itself (Loop > Pen > "
       "Loop)",
       false, "templates/Pen.json", R"({"name": "Pen", "children": [{"template": "Loop"}]})"},
      {"TemplateNameTwice", "templates/units/Scorpion.json", R"({"name": "Scorpion"})",
       "templates/units/Scorpion.json: /: expected a template name used once (templates/Scorpion.json has the same "
       "name)"},
      {"UnknownAssetType", "assets/Rain.json", R"({"type": "Weather"})",
       "assets/Rain.json: /type: expected a registered data asset type (there is no \"Weather\")"},
      {"AssetUnknownField", "assets/Waves.json", R"({"type": "WaveTable", "counts": [1], "count": 2})",
       "assets/Waves.json: /count: expected a known field (one of: counts, enemy, next)"},
      {"AssetRejectsItsValues", "assets/Waves.json", R"({"type": "WaveTable", "counts": []})",
       "assets/Waves.json: /counts: expected at least one count"},
      {"AssetNamesNoTemplate", "assets/Waves.json", R"({"type": "WaveTable", "counts": [1], "enemy": "Ghost"})",
       "assets/Waves.json: /enemy: expected the name of a template (there is no template \"Ghost\")"},
      {"BrokenScene", "scenes/Arena.json",
       R"({"objects": [{"name": "Player", "components": [{"type": "Probe", "peer": "Nobody"}]}]})",
       "scenes/Arena.json: /objects/0/components/0/peer: expected a path to an object in this scene (a path starts "
       "with a root object's name) (nothing at \"Nobody\")"},
      {"SceneListedWithoutFile", "scenes.json", R"({"scenes": ["Arena", "Lost"]})",
       "scenes.json: /scenes/1: expected a scene with a file scenes/Lost.json"},
      {"IgnoredPairOfUnknownLayer", "physics.json",
       R"({"layers": ["Default", "Player"], "ignore": [["Player", "Ghost"]]})",
       "physics.json: /ignore/0/1: expected a layer listed under \"layers\""},
      {"QueriedTriggersOnALayerThatMeetsItself", "physics.json",
       R"({"layers": ["Default", "Sight"], "queriedTriggers": ["Sight"]})",
       "physics.json: /queriedTriggers/0: expected a layer that meets no queried layer (add the pair Sight, Sight "
       "under \"ignore\")"},
      {"MissingPhysicsFile", "physics.json", std::nullopt, "physics.json: /: expected a readable file"},
      {"StringTableMissesAKey", "strings/de.json", R"({"Title": "STEINE", "Count": "noch {count} Steine"})",
       "strings/de.json: /Banner: expected a text (strings/en.json has this key)"},
      {"StringTableHasAKeyTheReferenceLacks", "strings/de.json",
       R"({"Title": "STEINE", "Count": "noch {count}", "Banner": "{wave}/{waves}", "Tilte": "STEINE"})",
       "strings/de.json: /Tilte: expected only keys that strings/en.json has"},
      {"StringTableTextNotAString", "strings/de.json", R"({"Title": 3, "Count": "{count}", "Banner": "{wave}/{waves}"})",
       "strings/de.json: /Title: expected a text (a non-empty string)"},
      {"StringTableLosesAPlaceholder", "strings/de.json",
       R"({"Title": "STEINE", "Count": "noch {count} Steine", "Banner": "WELLE {wave}"})",
       "strings/de.json: /Banner: expected the placeholders {wave}, {waves}, as in strings/en.json"},
      {"StringTableRenamesAPlaceholder", "strings/de.json",
       R"({"Title": "STEINE", "Count": "noch {anzahl} Steine", "Banner": "{wave}/{waves}"})",
       "strings/de.json: /Count: expected the placeholders {count}, as in strings/en.json"},
      {"StringTableBraceLeftOpen", "strings/en.json", R"({"Title": "ROCKS {", "Count": "{count}", "Banner": "{wave}/{waves}"})",
       "strings/en.json: /Title: expected each '{' closed by a '}' around a placeholder's name"},
      {"StringTableMissing", "strings/de.json", std::nullopt, "strings/de.json: /: expected a readable file"},
      {"StringTableOfNoListedLanguage", "strings/fr.json", R"({"Title": "ROCHERS"})",
       "strings/fr.json: /: expected a table of a language listed in strings/languages.json"},
      {"LanguageCodeNotACode", "strings/languages.json", R"({"languages": [{"code": "English", "name": "English"}]})",
       "strings/languages.json: /languages/0/code: expected a language code of two or three small letters (\"de\")"},
      {"LanguageListedTwice", "strings/languages.json",
       R"({"languages": [{"code": "en", "name": "English"}, {"code": "en", "name": "Deutsch"}]})",
       "strings/languages.json: /languages/1/code: expected a code not listed before"},
      {"NoLanguages", "strings/languages.json", R"({"languages": []})",
       "strings/languages.json: /languages: expected a list of languages, the reference first"},
  };
}

// GoogleTest constructs a new fixture for each case, so a file spoiled by one case cannot reach
// the next: the folder is copied afresh and the World is new.
class BrokenDataTest : public DataFolderFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDataTest, NamesFileAndPathAndKeepsThePreviousLoad) {
  const BrokenCase& broken = GetParam();
  // Loads the untouched copy. This must happen before the writes below, or there would be no
  // previous load to keep.
  engine::ResourceStore& store = Load();
  // Held as an address, so that the check at the end can tell the same prototype from an equal one
  // built anew.
  engine::GameObject* scorpion = store.Template("Scorpion");
  // Counted after the good load, so its prototypes are included. Objects that the failed load made
  // and did not destroy would raise the number.
  const size_t liveBefore = engine::Object::LiveCount();

  if (broken.text) {
    WriteFile(broken.file, *broken.text);
  } else {
    RemoveFile(broken.file);
  }
  if (!broken.otherFile.empty()) WriteFile(broken.otherFile, broken.otherText);
  // If loading succeeds, this call fails the test and returns an empty text, and the checks below
  // still run.
  const std::string message = LoadError();

  // The prefix form is for text that continues in the JSON parser's own words, which may differ
  // between versions of that library. The message is cut to the length of the expected start; a
  // shorter message stays whole and so compares unequal, and the full text is printed on a
  // mismatch.
  if (broken.messageIsPrefix) {
    EXPECT_EQ(message.substr(0, broken.message.size()), broken.message) << message;
  } else {
    EXPECT_EQ(message, broken.message);
  }
  EXPECT_EQ(engine::Object::LiveCount(), liveBefore) << "a failed load leaves nothing behind";
  EXPECT_EQ(store.Template("Scorpion"), scorpion) << "the previous load stands";
  // Many cases write a Rock template that the good folder lacks, so finding one here would mean
  // that part of the failed load had reached the store.
  EXPECT_EQ(store.Template("Rock"), nullptr);
  // These are Default, Player and Enemy from the good load. The physics.json cases that list two
  // layers would give 2 here if the layer table were replaced before the rest of the load had
  // succeeded.
  EXPECT_EQ(engine::Layers::Count(), 3);
}

// The label ends the test's name, as in
// Cases/BrokenDataTest.NamesFileAndPathAndKeepsThePreviousLoad/BadJson, so a filter can pick out a
// single case.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenDataTest, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return test.param.label; });

TEST_F(DataFolderFixture, FailedFirstLoadLeavesAnEmptyStore) {
  // No template is called Ghost, so the load fails on this one reference while the other files are
  // still good.
  WriteFile("templates/Rock.json", Rock(R"(, "spawn": "Ghost")"));
  // Nothing has been loaded yet, so unlike in the test above this count holds no prototypes from
  // the data folder.
  const size_t liveBefore = engine::Object::LiveCount();
  EXPECT_NE(LoadError(), "");
  // Fetched directly, because going through Load() would try the broken folder again and throw.
  engine::ResourceStore& store = engine::ResourceStore::Current();
  EXPECT_FALSE(store.IsLoaded());
  // Scorpion's own file is good, but one bad file keeps the whole folder out of the store.
  EXPECT_EQ(store.Template("Scorpion"), nullptr);
  EXPECT_EQ(store.Asset<datatest::WaveTable>("Waves"), nullptr);
  EXPECT_EQ(engine::Object::LiveCount(), liveBefore);
  // The fixture's constructor resets the table, which leaves one layer; the folder's physics.json
  // would have made it three.
  EXPECT_EQ(engine::Layers::Count(), 1) << "the layer table changes only with a good load";
}

TEST_F(DataFolderFixture, MissingFolderIsNamed) {
  folder /= "absent";
  // With no folder there is no file to name, so the message starts with the full folder path
  // instead of a path inside it.
  EXPECT_EQ(LoadError(), folder.string() + ": /: expected a data folder");
}

}  // namespace
