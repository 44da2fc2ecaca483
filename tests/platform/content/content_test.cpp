/*
 * Exercises loading JSON files into configs, templates and component fields, using small types
 * declared here for the purpose. The fixture registers the component types and points at the
 * fixtures folder in the source tree, where tests also write scratch files. Good files are
 * instantiated into a Scene and the objects inspected; bad ones must throw a ContentError, whose
 * file, JSON path and problem are compared. Tests that walk a table of files make a new Content
 * for each case, because a Content keeps what it loaded by path while the scratch files are
 * rewritten. One test needs no fixture and drives the JSON text reader directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/content/content.h"
#include "platform/content/template.h"

namespace hs {
namespace {

// A config asset with a rule beyond its field types: Describe ties JSON keys to members, and
// Validate judges the values once they are read.
struct TestConfig {
  int reward = 0;
  std::vector<int> tiers;
  static void Describe(Fields<TestConfig>& f) { f.Add("reward", &TestConfig::reward).Add("tiers", &TestConfig::tiers); }
  static void Validate(const TestConfig& c, const ParseContext& ctx) {
    // At("tiers") adds the key to the error's path, so a file with four tiers fails at "/tiers"
    // while three are accepted.
    if (c.tiers.size() > 3) ctx.At("tiers").Fail("at most three tiers");
  }
};

// A component that reference fields can look for by type, and that counts its activations so a
// test can tell a created object from an active one.
class TestFlag : public Component {
 public:
  bool waving = false;
  ObjectRef self;
  // Not in Describe, so content cannot set it: the count comes from the callback alone.
  int activations = 0;
  static void Describe(Fields<TestFlag>& f) { f.Add("waving", &TestFlag::waving).Add("self", &TestFlag::self); }
  void OnActivated() override { ++activations; }
};

// A record inside another component's array, with a template reference of its own.
struct SpawnInfo {
  int amount = 1;
  TemplateRef templ;
  // The JSON key and the member differ because "template" is a C++ keyword; the key is what files
  // and error paths use.
  static void Describe(Fields<SpawnInfo>& f) { f.Add("amount", &SpawnInfo::amount).Add("template", &SpawnInfo::templ); }
};

// Has fields of many kinds: numbers, text, a vector, object and component references, arrays, a
// template, a config and records. None is required, so an error case can give just the field it
// breaks.
class TestShooter : public Component {
 public:
  int power = 1;
  float speed = 1.0f;
  std::string label;
  ObjectRef target;
  Ref<TestFlag> flag;
  Vec3 offset{0.0f};
  std::vector<ObjectRef> slots;
  TemplateRef projectile;
  AssetRef<TestConfig> config;
  std::vector<SpawnInfo> info;
  // This and positionWhenCreated are filled in by OnCreated and kept out of Describe. They
  // preserve what the callback saw, which can't be told from the finished object afterwards.
  bool flagWasSetWhenCreated = false;
  Vec3 positionWhenCreated{0.0f};
  static void Describe(Fields<TestShooter>& f) {
    f.Add("power", &TestShooter::power)
        .Add("speed", &TestShooter::speed)
        .Add("label", &TestShooter::label)
        .Add("target", &TestShooter::target)
        .Add("flag", &TestShooter::flag)
        .Add("offset", &TestShooter::offset)
        .Add("slots", &TestShooter::slots)
        .Add("projectile", &TestShooter::projectile)
        .Add("config", &TestShooter::config)
        .Add("info", &TestShooter::info);
  }
  void OnCreated() override {
    // True only if the reference was already resolved when the callback ran; resolving it later
    // would leave this false even though target ends up valid.
    flagWasSetWhenCreated = target.IsValid();
    positionWhenCreated = GetTransform().Position();
  }
};

// Types with fields that content must set.
struct TestWave {
  TemplateRef enemy;
  int count = 1;
  static void Describe(Fields<TestWave>& f) {
    // Required makes a missing or null enemy a load error, while a missing count keeps its default
    // of 1.
    f.Add("enemy", &TestWave::enemy, FieldUse::Required).Add("count", &TestWave::count);
  }
};

// Needs a config that itself needs a template, and holds an array of the same type. A missing
// required field can thus be met in a component, in a referenced config file and in an array
// element.
class TestSpawner : public Component {
 public:
  AssetRef<TestWave> firstWave;
  std::vector<TestWave> waves;
  float delay = 0.5f;
  static void Describe(Fields<TestSpawner>& f) {
    f.Add("firstWave", &TestSpawner::firstWave, FieldUse::Required)
        .Add("waves", &TestSpawner::waves)
        .Add("delay", &TestSpawner::delay);
  }
};

// Works inside the real fixtures folder rather than a temporary one, so that scratch files can
// name fixtures such as projectile.json by a plain content path.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is global and outlives the fixture, so with several tests in one process these
    // names are added again and that has to be accepted.
    ComponentRegistry::Global().Add<TestShooter>("TestShooter");
    ComponentRegistry::Global().Add<TestFlag>("TestFlag");
    ComponentRegistry::Global().Add<TestSpawner>("TestSpawner");
  }
  // Writes a scratch file next to the fixtures and returns its content path.
  std::string Scratch(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned. A later call overwrites the text, so one scratch file exists at a time.
    std::ofstream(root / "scratch.json") << text;
    return "scratch.json";
  }
  void TearDown() override {
    // Removing a file that a test did not write is harmless. A test that makes files under other
    // names has to remove them itself.
    for (const char* file : {"scratch.json", "scratch_wave.json", "spawner_wave.json", "scratch_first.json", "scratch_placed.json"})
      std::filesystem::remove(root / file);
  }

  // HS_CONTENT_DIR is set by the build; the fixtures are found from its parent folder, so the
  // working directory does not matter.
  std::filesystem::path root = std::filesystem::path(HS_CONTENT_DIR).parent_path() / "tests/platform/content/fixtures";
};

TEST_F(ContentTest, TemplateBuildsTreeWithFieldsReferencesAndNestedTemplates) {
  Content content(root);
  TemplateRef t = content.GetTemplate("tower.json");
  Scene scene;
  SceneObject& tower = t->Instantiate(scene);
  auto* s = tower.GetComponent<TestShooter>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->power, 7);
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_EQ(s->label, "关卡 ");
  EXPECT_EQ(s->offset, Vec3(1, 2, 3));
  SceneObject* flag = tower.Find("Top/Flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(s->target.Get(), flag);
  // A component reference is written as an object's path too; the field's type picks the component
  // on that object.
  EXPECT_EQ(s->flag.Get(), flag->GetComponent<TestFlag>());
  ASSERT_EQ(s->slots.size(), 2u);
  EXPECT_EQ(s->slots[0].Get(), tower.Find("Top"));
  EXPECT_TRUE(s->flagWasSetWhenCreated) << "fields are set before any callback runs";
  // Compares the references rather than the contents: a second request for the path gives the
  // template that the tower already refers to.
  EXPECT_EQ(s->projectile, content.GetTemplate("projectile.json")) << "the same file is the same asset";
  EXPECT_EQ(s->config->reward, 50);
  EXPECT_EQ(s->config.Path(), "config.json");
  ASSERT_EQ(s->info.size(), 1u);
  EXPECT_EQ(s->info[0].amount, 3);

  // Pose and active flags.
  EXPECT_EQ(tower.transform.LocalPosition(), Vec3(0, 1, 2));
  EXPECT_EQ(tower.Find("Top")->transform.LocalScale(), Vec3(2));
  EXPECT_FALSE(flag->IsActiveSelf());
  // The object is made inactive by its file, so its components exist but OnActivated has not run.
  EXPECT_EQ(flag->GetComponent<TestFlag>()->activations, 0);

  // The nested template keeps its own paths and takes the overrides.
  SceneObject* spare = tower.Find("Spare");
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(spare->transform.LocalPosition(), Vec3(5, 0, 0));
  EXPECT_TRUE(spare->GetComponent<TestFlag>()->waving);
  EXPECT_EQ(spare->GetComponent<TestFlag>()->self.Get(), spare->Find("Tip"));

  // A second instance is independent of the first.
  SceneObject& again = t->Instantiate(scene);
  // References resolved once for the template, instead of for each instance, would point at the
  // first tower's flag here.
  EXPECT_EQ(again.GetComponent<TestShooter>()->target.Get(), again.Find("Top/Flag"));
}

// A template named by another is checked where it is named and built when first made, with the
// templates it names: a level list names every level, and only the levels played are built
// (with the stickmen they make), but a broken one stops the load.
TEST_F(ContentTest, ANamedTemplateIsCheckedAtOnceAndBuiltWhenFirstMade) {
  Content content(root);
  TemplateRef tower = content.GetTemplate("tower.json");
  // Asking for the template by name must not build it either, as the check below shows.
  const TemplateRef projectile = content.GetTemplate("projectile.json");
  EXPECT_FALSE(tower->IsBuilt());
  EXPECT_FALSE(projectile->IsBuilt()) << "named by the tower, checked with it";
  Scene scene;
  (void)tower->Instantiate(scene);
  EXPECT_TRUE(tower->IsBuilt());
  EXPECT_TRUE(projectile->IsBuilt()) << "built with the tower that names it";

  // This text is valid JSON, but waving is a bool and 3 is not. The file that names it has no
  // fault of its own, so an error can come just from checking the named one.
  std::ofstream(root / "scratch_wave.json") << R"({"components": [{"type": "TestFlag", "waving": 3}]})";
  Scratch(R"({"components": [{"type": "TestShooter", "projectile": "scratch_wave.json"}]})");
  try {
    (void)content.GetTemplate("scratch.json");
    ADD_FAILURE() << "a broken template named by another fails when the naming one loads";
  } catch (const ContentError& e) {
    // The error points into the inner file and not at the projectile field that led there, so
    // whoever reads it can go straight to the wrong value.
    EXPECT_NE(e.File().find("scratch_wave.json"), std::string::npos) << e.what();
    EXPECT_EQ(e.JsonPath(), "/components/0/waving");
  }
}

TEST_F(ContentTest, APlacedInstanceStandsWhereItWasPutFromItsFirstCallback) {
  Content content(root);
  Scene scene;
  SceneObject& parent = scene.CreateObject("Level");
  // The parent is moved ten along z and turned a quarter turn about y, so a pose taken as local to
  // it would end up in another place and with another rotation.
  parent.transform.SetPosition(Vec3(0, 0, 10));
  parent.transform.SetEulerAngles(Vec3(0, 90, 0));
  SceneObject& tower = content.GetTemplate("tower.json")->Instantiate(scene, &parent, Vec3(3, 0, 4), IdentityRotation());
  EXPECT_EQ(tower.Parent(), &parent);
  // tower.json gives its root the position (0, 1, 2). The pose passed in replaces that, and it has
  // to be in place before OnCreated records the position.
  EXPECT_NEAR(glm::distance(tower.GetComponent<TestShooter>()->positionWhenCreated, Vec3(3, 0, 4)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(tower.transform.Position(), Vec3(3, 0, 4)), 0.0f, 1e-5f);
  // The dot product of two equal unit quaternions is 1, so the parent's quarter turn has been
  // cancelled out.
  EXPECT_NEAR(glm::dot(tower.transform.Rotation(), IdentityRotation()), 1.0f, 1e-5f) << "no rotation in the world";
}

TEST_F(ContentTest, AChildCanGoUnderAnObjectInsideAnIncludedTemplate) {
  Content content(root);
  // Two starting points meet in one entry: "under" is looked up from Shot, the object the child is
  // listed in, while the "self" path starts at the root of this file.
  const std::string path = Scratch(R"({"children": [{"name": "Shot", "template": "projectile.json", "children": [
      {"name": "Glow", "under": "Tip", "position": [0, 1, 0], "components": [{"type": "TestFlag", "self": "Shot/Tip/Glow"}]},
      {"name": "Beside"}]}]})");
  Scene scene;
  SceneObject& made = content.GetTemplate(path)->Instantiate(scene);
  SceneObject* glow = made.Find("Shot/Tip/Glow");
  ASSERT_NE(glow, nullptr) << "below the included template's Tip";
  EXPECT_EQ(glow->transform.LocalPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(glow->GetComponent<TestFlag>()->self.Get(), glow) << "its paths still start at this file's root";
  // Exactly one: hanging the object below Tip must not activate it a second time.
  EXPECT_EQ(glow->GetComponent<TestFlag>()->activations, 1);
  EXPECT_NE(made.Find("Shot/Beside"), nullptr) << "a child without it stays under its parent";
}

// A placed template is judged once, where it is first placed; placed again it is judged again
// wherever its paths reached outside it, so the place that breaks it still fails with its error.
TEST_F(ContentTest, APlacedTemplateWhosePathsLeaveItIsJudgedAgainWhereverItIsPlaced) {
  struct Case {
    const char* placed;  // scratch_placed.json; "" for projectile.json
    const char* first;   // places it, and loads
    const char* second;  // places it again, and fails
    const char* file;    // where
    const char* where;
    const char* problem;
  };
  // In the first case "../Mark" climbs out of the placed template and finds its sibling Mark. The
  // second file has no Mark, so reusing the first verdict would let the dangling path through. The
  // next cases do the same with a child and a component added by the placing file, and with
  // "under".
  const Case cases[] = {
      {R"({"components": [{"type": "TestShooter", "target": "../Mark"}]})",
       R"({"children": [{"name": "Mark"}, {"template": "scratch_placed.json"}]})",
       R"({"children": [{"template": "scratch_placed.json"}]})", "scratch_placed.json", "/components/0/target",
       "no object at path \"../Mark\""},
      {R"({"components": [{"type": "TestShooter", "target": "Extra"}]})",
       R"({"children": [{"template": "scratch_placed.json", "children": [{"name": "Extra"}]}]})",
       R"({"children": [{"template": "scratch_placed.json"}]})", "scratch_placed.json", "/components/0/target",
       "no object at path \"Extra\""},
      {R"({"components": [{"type": "TestShooter", "flag": "."}]})",
       R"({"children": [{"template": "scratch_placed.json", "components": [{"type": "TestFlag"}]}]})",
       R"({"children": [{"template": "scratch_placed.json"}]})", "scratch_placed.json", "/components/0/flag",
       "has no component"},
      {R"({"children": [{"name": "Hung", "under": "../Mark"}]})",
       R"({"children": [{"name": "Mark"}, {"template": "scratch_placed.json"}]})",
       R"({"children": [{"template": "scratch_placed.json"}]})", "scratch_placed.json", "/children/0/under",
       "no object at path \"../Mark\""},
      // Judged once and copied, it still tells the placing file where its objects came from.
      {"", R"({"children": [{"template": "projectile.json"}]})",
       R"({"children": [{"template": "projectile.json", "children": [{"under": "Tip/Nope"}]}]})", "scratch.json",
       "/children/0/children/0/under", "\"Tip\" (from \"projectile.json\") has no child \"Nope\""},
  };
  for (const Case& c : cases) {
    // An empty string has the terminator as its first character, so the last case writes no placed
    // file and relies on projectile.json.
    if (*c.placed) std::ofstream(root / "scratch_placed.json") << c.placed;
    std::ofstream(root / "scratch_first.json") << c.first;
    // Both loads of a case share this Content, since the point is what the first leaves behind for
    // the second. The next case needs a new one because its files have changed.
    Content content(root);
    EXPECT_NO_THROW((void)content.GetTemplate("scratch_first.json")) << c.first;
    try {
      (void)content.GetTemplate(Scratch(c.second));
      ADD_FAILURE() << "no error for " << c.second << " after " << c.first;
    } catch (const ContentError& e) {
      // The file blamed is the one holding the path that fails: the placed template in the first
      // four cases, but the placing file in the last, where the bad "under" is written.
      EXPECT_EQ(e.File(), (root / c.file).string()) << c.second;
      EXPECT_EQ(e.JsonPath(), c.where) << c.second;
      EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.second << " gave " << e.what();
    }
  }
}

TEST_F(ContentTest, DefaultsComeFromADefaultMadeInstance) {
  const ComponentType* type = ComponentRegistry::Global().Find("TestShooter");
  ASSERT_NE(type, nullptr);
  // Writes the registry's prototype back out as JSON, so the values are the member initialisers of
  // TestShooter: power 1, speed 1.0, and null for a reference that was not set.
  const Json defaults = type->write(*type->prototype);
  EXPECT_EQ(defaults["power"], 1);
  EXPECT_EQ(defaults["speed"], 1.0);
  EXPECT_TRUE(defaults["target"].is_null());
}

TEST_F(ContentTest, EveryErrorNamesFileJsonPathAndProblem) {
  struct Case {
    const char* text;
    const char* where;    // expected JSON path
    const char* problem;  // expected part of the problem
  };
  // Each file has one fault, and the path names the narrowest place that holds it. An array of the
  // wrong length is reported at "/position" itself, since no single element is to blame, while a
  // misspelt key is reported at that key.
  const Case cases[] = {
      {R"({"components": [{"type": "TestShooter", "power": "7"}]})", "/components/0/power", "expected an integer"},
      {R"({"components": [{"type": "TestShooter", "powr": 7}]})", "/components/0/powr", "unknown field \"powr\""},
      {R"({"components": [{"type": "Nope"}]})", "/components/0/type", "unknown component type \"Nope\""},
      {R"({"components": [{"type": "TestShooter", "target": "Missing"}]})", "/components/0/target", "no object at path"},
      {R"({"components": [{"type": "TestShooter", "flag": "."}]})", "/components/0/flag", "has no component"},
      {R"({"components": [{"type": "TestShooter", "projectile": "gone.json"}]})", "/components/0/projectile", "no such content file"},
      {R"({"components": [{"type": "TestShooter", "projectile": "../secret.json"}]})", "/components/0/projectile", "leaves the content folder"},
      {R"({"children": [{"name": "A", "colour": 1}]})", "/children/0/colour", "unknown key"},
      {R"({"position": [1, 2]})", "/position", "array of 3 numbers"},
      {R"({"children": [{"template": "scratch.json"}]})", "/children/0/template", "includes itself"},
      {R"({"children": [{"template": "projectile.json", "children": [{"under": "Nope"}]}]})",
       "/children/0/children/0/under", "no object at path"},
      {R"({"name": )", "/", "not valid JSON"},
  };
  for (const Case& c : cases) {
    Content content(root);
    // The file is written after the Content is made, so it has to be read when asked for and not
    // when the folder is opened.
    const std::string path = Scratch(c.text);
    try {
      (void)content.GetTemplate(path);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), (root / "scratch.json").string()) << c.text;
      // An error about the file as a whole has an empty JSON path, which the table writes as "/".
      EXPECT_EQ(e.JsonPath().empty() ? "/" : e.JsonPath(), c.where) << c.text;
      EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.text << " gave " << e.what();
    }
  }
}

TEST_F(ContentTest, ARequiredFieldLeftOutOrNullIsAnErrorNamingFileObjectAndField) {
  std::ofstream(root / "scratch_wave.json") << R"({"count": 3})";  // a config without its enemy
  struct Case {
    const char* text;
    const char* file;     // the file named
    const char* where;    // expected JSON path
    const char* problem;  // expected problem
  };
  // A field left out has no place of its own, so the error sits on the object lacking it:
  // "/components/0". One given as null is reported at the field. The wording also tells a
  // component, a config file and an array record apart; in the last case waves/0 is complete and
  // waves/1 is the one that fails.
  const Case cases[] = {
      {R"({"components": [{"type": "TestSpawner", "delay": 1}]})", "scratch.json", "/components/0",
       "component TestSpawner needs the field \"firstWave\""},
      {R"({"components": [{"type": "TestSpawner", "firstWave": null}]})", "scratch.json", "/components/0/firstWave",
       "component TestSpawner needs the field \"firstWave\", not null"},
      {R"({"components": [{"type": "TestSpawner", "firstWave": "scratch_wave.json"}]})", "scratch_wave.json", "/",
       "config needs the field \"enemy\""},
      {R"({"children": [{}, {"components": [{"type": "TestSpawner", "firstWave": "spawner_wave.json",
          "waves": [{"enemy": "projectile.json"}, {"count": 2}]}]}]})", "scratch.json", "/children/1/components/0/waves/1",
       "record needs the field \"enemy\""},
  };
  // A complete config, so the last case fails at its second wave and not here. The load after the
  // loop uses it as well.
  std::ofstream(root / "spawner_wave.json") << R"({"enemy": "projectile.json"})";
  for (const Case& c : cases) {
    Content content(root);
    try {
      (void)content.GetTemplate(Scratch(c.text));
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      // The third case is found by way of scratch.json, but the field is missing from the config,
      // so that file is named.
      EXPECT_EQ(e.File(), (root / c.file).string()) << c.text;
      EXPECT_EQ(e.JsonPath().empty() ? "/" : e.JsonPath(), c.where) << c.text;
      EXPECT_EQ(e.Problem(), c.problem) << c.text;
    }
  }
  Content content(root);
  Scene scene;
  // The same component with its required field given: this shows that the errors above come from
  // the missing values and not from the type.
  SceneObject& o = content.GetTemplate(Scratch(R"({"components": [{"type": "TestSpawner", "firstWave": "spawner_wave.json"}]})"))
                       ->Instantiate(scene);
  EXPECT_EQ(o.GetComponent<TestSpawner>()->firstWave->enemy.Path(), "projectile.json") << "set, it loads";
}

TEST_F(ContentTest, AssetValidationAndErrorsInsideAReferencedFileNameThatFile) {
  Content content(root);
  // Four numbers are fine as a list of integers, so reading succeeds and the error can come only
  // from Validate.
  Scratch(R"({"reward": 1, "tiers": [1, 2, 3, 4]})");
  try {
    (void)content.GetAsset<TestConfig>("scratch.json");
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.JsonPath(), "/tiers");
    EXPECT_EQ(e.Problem(), "at most three tiers");
  }
  // A reference into a placed template that it no longer answers (a child deleted there, a
  // component taken off) names the placed file too: the fault may be in either.
  struct Case {
    const char* reference;
    const char* problem;
  };
  // The message names the last object the path reached and the file that object came from.
  // "T/Spare/Tip/Nib" gets as far as Tip, which belongs to projectile.json because the tower
  // places that template as Spare. Objects written in the scratch file itself get no "from".
  const Case cases[] = {
      {R"("target": "T/Top/Banner")", R"(no object at path "T/Top/Banner": "Top" (from "tower.json") has no child "Banner")"},
      {R"("target": "T/Spare/Tip/Nib")", R"(no object at path "T/Spare/Tip/Nib": "Tip" (from "projectile.json") has no child "Nib")"},
      {R"("flag": "T/Top")", R"(object "Top" (from "tower.json") has no component of this field's type)"},
      {R"("target": "Gone")", R"(no object at path "Gone")"},  // this file's own object
      {R"("flag": "Own")", R"(object "Own" has no component of this field's type)"},
  };
  for (const Case& c : cases) {
    Content fresh(root);
    // The tree is the same for every case, an object Own and the tower placed as T, and just the
    // one reference changes.
    const std::string text = std::string(R"({"components": [{"type": "TestShooter", )") + c.reference +
                             R"(}], "children": [{"name": "Own"}, {"template": "tower.json", "name": "T"}]})";
    try {
      (void)fresh.GetTemplate(Scratch(text));
      ADD_FAILURE() << "no error for " << c.reference;
    } catch (const ContentError& e) {
      // Even when the message mentions a placed file, the error belongs to the file in which the
      // reference is written.
      EXPECT_EQ(e.File(), (root / "scratch.json").string());
      EXPECT_EQ(e.Problem(), c.problem) << e.what();
    }
  }
}

// A file named where another kind of file is expected fails where it is named, whichever kind
// was loaded first: never a file read as the wrong type.
TEST_F(ContentTest, AFileOfTheWrongKindIsAnErrorWhereItIsNamedInAnyLoadOrder) {
  struct Case {
    const char* text;
    const char* where;
    const char* problem;
  };
  // There are two wordings. A file already loaded is reported with the kind it was loaded as; one
  // not loaded yet is judged by its members, none of which fits the expected kind. The first case
  // counts on config being read before projectile, although Describe adds them in the other order.
  const Case cases[] = {
      // The config loaded first, then named as a template.
      {R"({"components": [{"type": "TestShooter", "config": "config.json", "projectile": "config.json"}]})",
       "/components/0/projectile", "\"config.json\" is of kind TestConfig, expected kind Template"},
      // The template loaded first, then named as a config.
      {R"({"components": [{"type": "TestShooter", "projectile": "projectile.json"},
                          {"type": "TestShooter", "config": "projectile.json"}]})",
       "/components/1/config", "\"projectile.json\" is of kind Template, expected kind TestConfig"},
      // Named as the wrong kind before it was ever loaded.
      {R"({"components": [{"type": "TestShooter", "config": "projectile.json"}]})", "/components/0/config",
       "\"projectile.json\" is not of kind TestConfig: none of its members belongs to one"},
      {R"({"children": [{"template": "config.json"}]})", "/children/0/template",
       "\"config.json\" is not of kind Template: none of its members belongs to one"},
  };
  // What was loaded before decides the wording, so a Content shared between cases would change the
  // expected messages.
  for (const Case& c : cases) {
    Content content(root);
    try {
      (void)content.GetTemplate(Scratch(c.text));
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), (root / "scratch.json").string()) << c.text;
      EXPECT_EQ(e.JsonPath(), c.where) << c.text;
      EXPECT_EQ(e.Problem(), c.problem) << c.text;
    }
  }
  // A config loaded before a template places it; and asked for directly.
  Content content(root);
  (void)content.GetAsset<TestConfig>("config.json");
  // The same text as the last case above, but config.json is loaded by now, so the message states
  // its kind instead of judging its members.
  try {
    (void)content.GetTemplate(Scratch(R"({"children": [{"template": "config.json"}]})"));
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.JsonPath(), "/children/0/template");
    EXPECT_EQ(e.Problem(), "\"config.json\" is of kind TestConfig, expected kind Template");
  }
  EXPECT_THROW((void)content.GetTemplate("config.json"), ContentError);
}

// Text that would wrap, overflow, nest without end or name a file twice is a content error with
// a short one-line message, never a crash, a wrapped value or a megabyte of quoted JSON.
TEST_F(ContentTest, OutOfRangeNumbersDeepNestingAndOddPathsAreOneLineErrors) {
  // A reader that recursed once for every bracket without a limit could run out of stack on this.
  std::string deepArray(100000, '[');
  std::string deepChildren;
  // Each round opens an object and an array, so 70 rounds nest 140 levels deep, well past the
  // limit of 64.
  for (int i = 0; i < 70; ++i) deepChildren += R"({"children": [)";
  deepChildren += "{}";
  for (int i = 0; i < 70; ++i) deepChildren += "]}";
  // Long enough to show whether an error quotes a wrong value whole; the message has to stay below
  // 1000 characters.
  std::string longString(200000, 'x');
  std::string longArray = "{}";
  for (int i = 0; i < 30000; ++i) longArray += ",{}";  // read in quadratic time once: 1.7 s
  struct Case {
    // A std::string and not a C string, because one case has a NUL byte in the middle that would
    // cut it short.
    std::string text;
    const char* where;
    const char* problem;  // the start of the problem
  };
  // The numbers sit near different edges. 1e999 does not fit a double and fails in the JSON
  // reader; 1e308 does, but not a float; -2e9 fits a float and is refused all the same. For
  // integers, 4294967326 is 2^32 + 30 and would wrap to 30 in 32 bits, and 18446744073709551615
  // would turn into -1. The NUL is at byte 15, counted from zero, because the object before it
  // takes up bytes 0 to 14.
  const Case cases[] = {
      {R"({"components": [{"type": "TestShooter", "speed": 1e999}]})", "/", "not valid JSON: number overflow"},
      {R"({"components": [{"type": "TestShooter", "speed": 1e308}]})", "/components/0/speed", "1e+308 is out of range"},
      {R"({"components": [{"type": "TestShooter", "speed": -2e9}]})", "/components/0/speed", "-2000000000.0 is out of range"},
      {R"({"position": [0, 1e300, 0]})", "/position/1", "1e+300 is out of range"},
      {R"({"scale": 1e300})", "/scale", "1e+300 is out of range"},
      {R"({"components": [{"type": "TestShooter", "power": 4294967326}]})", "/components/0/power",
       "4294967326 is out of range (-2147483648 to 2147483647)"},
      {R"({"components": [{"type": "TestShooter", "power": 18446744073709551615}]})", "/components/0/power",
       "18446744073709551615 is out of range"},
      {R"({"components": [{"type": "TestShooter", "power": -2147483649}]})", "/components/0/power", "-2147483649 is out of range"},
      {R"({"components": [{"type": "TestShooter", "info": [{"amount": 3000000000}]}]})", "/components/0/info/0/amount",
       "3000000000 is out of range"},
      {deepArray, "/", "nested deeper than 64 levels"},  // unterminated too, but too deep long before its end
      {R"({"a":)" + std::string(100, '[') + std::string(100, ']') + "}", "/", "nested deeper than 64 levels"},
      {deepChildren, "/", "nested deeper than 64 levels"},
      {R"({"children": [{"name": "Tower", "children": [)" + longArray + "]}]}", "/children/0/children",
       "an array of more than 10000 elements"},
      {std::string(R"({"name": "Cut"})") + '\0' + "junk", "/", "not valid JSON: a NUL byte at byte 15"},
      {R"({"components": [{"type": "TestShooter", "power": ")" + longString + R"("}]})", "/components/0/power",
       "expected an integer, got \"xxxx"},
      {R"({"components": [{"type": "TestShooter", "projectile": "projectile.json\u0000junk"}]})",
       "/components/0/projectile", "content path \"projectile.json\\u0000junk\" has a control character"},
      {R"({"components": [{"type": "TestShooter", "projectile": "a\nb.json"}]})", "/components/0/projectile",
       "content path \"a\\nb.json\" has a control character"},
      {R"({"components": [{"type": "TestShooter", "projectile": ")" + std::string(300, 'p') + R"("}]})",
       "/components/0/projectile", "content path \"pppp"},
      {R"({"components": [{"type": "TestShooter", "p\nwr": 7}]})", "/components/0/p\\nwr", "unknown field \"p\\nwr\""},
  };
  for (const Case& c : cases) {
    Content content(root);
    try {
      (void)content.GetTemplate(Scratch(c.text));
      // Cut to 200 characters, as some of these texts are hundreds of thousands long.
      ADD_FAILURE() << "no error for " << c.text.substr(0, 200);
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_EQ(e.JsonPath().empty() ? "/" : e.JsonPath(), c.where) << what;
      // rfind with position 0 can match just at the start, so this tests that the problem begins
      // with the expected text.
      EXPECT_EQ(e.Problem().rfind(c.problem, 0), 0u) << what;
      EXPECT_LT(what.size(), 1000u) << "a short message";
      // Line breaks taken from the content have to be escaped, both in the problem and in the JSON
      // path, as the "p\nwr" case shows.
      EXPECT_EQ(what.find('\n'), std::string::npos) << "one line: " << what;
    }
  }
}

// The array limit holds for every array wherever it is, and no further: the problem names the
// array by its JSON path, at the first element past the limit.
TEST(JsonText, AnArrayOfTheLimitReadsAndOneMoreElementIsRefusedWithItsPath) {
  // Joins n copies of an element into an array: two of "0" give "[0,0]".
  auto elements = [](size_t n, const char* element) {
    std::string a = "[";
    for (size_t i = 0; i < n; ++i) {
      if (i) a += ',';
      a += element;
    }
    return a + "]";
  };
  struct Case {
    std::string text;
    const char* problem;
    const char* where;
  };
  // One array of exactly the limit and one with a single element more, which pins the limit from
  // both sides.
  const std::string atLimit = elements(kMaxJsonArray, "{}"), past = elements(kMaxJsonArray + 1, "0");
  // Paths are made of keys and indexes from the root: "/a/1/b" is key a, element 1, key b. In the
  // "/1/1" case the smaller arrays closed earlier must not disturb the count or the path. The last
  // text loses its closing bracket and goes on with junk, yet the limit has to be what is
  // reported.
  const Case cases[] = {
      {atLimit, "", ""},
      {R"({"a": [1, {"b/c": )" + atLimit + "}]}", "", ""},
      {past, "an array of more than 10000 elements", ""},
      {R"({"a": [1, {"b": )" + past + "}]}", "an array of more than 10000 elements", "/a/1/b"},
      {R"([[], [[0], )" + elements(kMaxJsonArray + 1, "[]") + "]]", "an array of more than 10000 elements", "/1/1"},
      // Past the limit and broken later: the limit stops the reading first.
      {R"({"levels": )" + past.substr(0, past.size() - 1) + ", nonsense", "an array of more than 10000 elements", "/levels"},
  };
  for (const Case& c : cases) {
    Json j;
    // Starts out non-empty, so the accepted cases prove that the reader clears it.
    std::string where = "not cleared";
    EXPECT_EQ(ParseJsonText(c.text, j, &where), c.problem) << c.text.substr(0, 40);
    EXPECT_EQ(where, c.where) << c.text.substr(0, 40);
    // A non-empty problem means the text was refused, and then j has to be null; an accepted text
    // has to leave a value.
    EXPECT_EQ(j.is_null(), *c.problem != '\0') << "a value only when the text is accepted";
  }
}

// A template that nests objects or placements too deeply, or multiplies out to too many
// objects, fails at load, quickly.
TEST_F(ContentTest, TemplatesAreBoundedInObjectsAndDepth) {
  // Ten placements of the file below, each placing ten of the next: 10^6 objects.
  for (int level = 0; level < 6; ++level) {
    // Level 0 holds ten plain objects and a higher level places the file below ten times, so the
    // number of objects grows about tenfold with each level while the files stay small.
    std::string text = R"({"children": [)";
    for (int i = 0; i < 10; ++i)
      text += std::string(i ? "," : "") +
              (level == 0 ? R"({"name": "Leaf"})" : R"({"template": "fan_)" + std::to_string(level - 1) + R"(.json"})");
    std::ofstream(root / ("fan_" + std::to_string(level) + ".json")) << text << "]}";
  }
  // Chains of 40 files, each placing the next: one object deeper each (nest_), or five (deep_).
  for (int level = 0; level < 40; ++level) {
    // The "%" marks where the chain's prefix goes, so that one text can serve both chains.
    const std::string next = level == 0 ? "{}" : R"({"template": "%_)" + std::to_string(level - 1) + R"(.json"})";
    std::string nest = R"({"children": [)" + next + "]}", deep = nest;
    // Four more wrappers around the same placement make each file of this chain five objects deep
    // instead of one.
    for (int i = 0; i < 4; ++i) deep = R"({"children": [)" + deep + "]}";
    auto named = [](std::string text, const char* prefix) { return text.replace(text.find('%'), 1, prefix); };
    // Level 0 ends the chain as an empty object. Its text has no "%" either, and replacing at a
    // position that was not found would throw.
    std::ofstream(root / ("nest_" + std::to_string(level) + ".json")) << (level ? named(nest, "nest") : "{}");
    std::ofstream(root / ("deep_" + std::to_string(level) + ".json")) << (level ? named(deep, "deep") : "{}");
  }
  struct Case {
    const char* file;
    const char* problem;
    const char* smaller;  // of the same chain, within the bounds
  };
  // The limits are approached from both sides. Sixteen files in a chain below the first are
  // accepted and twenty are refused; deep_10 reaches about 50 objects down, and deep_15 about 75,
  // past 64.
  const Case cases[] = {
      {"fan_5.json", "the template makes more than 10000 objects", "fan_2.json"},
      {"nest_39.json", "templates nested too deeply", "nest_16.json"},
      {"nest_20.json", "templates nested too deeply", "nest_10.json"},
      {"deep_15.json", "objects nested more than 64 deep", "deep_10.json"},
  };
  for (const Case& c : cases) {
    // Holds the message of the first round for the second to compare with, so the loop has to run
    // the fresh load first.
    std::string fresh;
    // Loaded fresh, and after the smaller one, whose placed templates are then judged already:
    // the same error at the same place.
    for (bool afterSmaller : {false, true}) {
      Content content(root);
      if (afterSmaller) {
        EXPECT_NO_THROW((void)content.GetTemplate(c.smaller)) << c.smaller;
      }
      try {
        (void)content.GetTemplate(c.file);
        ADD_FAILURE() << "no error for " << c.file;
      } catch (const ContentError& e) {
        EXPECT_EQ(e.Problem(), c.problem) << c.file << ": " << e.what();
        if (afterSmaller) {
          // The whole message is compared, file and JSON path included, so a verdict kept from the
          // smaller template must not move the place of the error.
          EXPECT_EQ(e.what(), fresh) << c.file << " after " << c.smaller;
        } else {
          fresh = e.what();
        }
      }
    }
  }
  Content content(root);
  // One root and ten leaves make 11 objects in fan_0, then 1 + 10 * 11 = 111 in fan_1 and 1 + 10 *
  // 111 = 1111 here. A placement adds no object beyond the placed root, which is also why nest_16
  // has 17.
  EXPECT_EQ(content.GetTemplate("fan_2.json")->NodeCount(), 1111) << "within the bounds, it loads";
  EXPECT_EQ(content.GetTemplate("nest_16.json")->NodeCount(), 17);
  // TearDown does not know these names, so they are removed here.
  for (int level = 0; level < 6; ++level) std::filesystem::remove(root / ("fan_" + std::to_string(level) + ".json"));
  for (int level = 0; level < 40; ++level)
    for (const char* prefix : {"nest_", "deep_"}) std::filesystem::remove(root / (prefix + std::to_string(level) + ".json"));
}

// A content path is a regular file's: a named pipe or a folder put in its place is an error,
// not a program that waits for ever.
TEST_F(ContentTest, OnlyRegularFilesAreContent) {
  const std::filesystem::path pipe = root / "scratch_pipe.json";
  // mkfifo fails if the name exists, so a pipe left by a stopped run has to go first.
  std::filesystem::remove(pipe);
  // Opening a pipe to read normally blocks until something opens it to write, and nothing here
  // does; the kind of file has to be checked before it is opened.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  Content content(root);
  try {
    (void)content.GetTemplate(Scratch(R"({"children": [{"template": "scratch_pipe.json"}]})"));
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.JsonPath(), "/children/0/template") << e.what();
    // The wording is the one used for a file that does not exist.
    EXPECT_EQ(e.Problem(), "no such content file \"scratch_pipe.json\"");
  }
  std::filesystem::remove(pipe);
}

}  // namespace
}  // namespace hs
