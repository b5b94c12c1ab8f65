// Every file of data/broken is refused: no parts, the kind of failure, and one
// line that names the file and says why. The counts some of them declare
// would take gigabytes if believed, so they must be refused by the header
// pre-check, before assimp sees them.
#include "glframework/import/data/ModelData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using namespace glframework;

namespace {

std::string brokenPath(const std::string& name) {
    return std::string(IMPORT_TEST_DATA) + "/broken/" + name;
}

struct BrokenCase {
    const char* file;
    const char* reason; ///< Part of the reason; empty where it is assimp's to give.
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.file;
}

const BrokenCase kBroken[] = {
    {"empty.obj", "empty file"},
    {"huge_counts.off", "declares 3535235358 vertices and 6 faces"},
    {"negative_count.off", "vertex count '-3' is not a whole number"},
    {"wrong_counts.ply", "2000000000 vertex records"},
    {"truncated.ply", "4 vertex records, 4 face records"},
    {"wrong_counts.stl", "declares 100000000 triangles"},
    {"huge_accessor.glb", "accessor 0 declares 4000000000 elements"},
    {"huge_unbacked_accessor.gltf", "accessor 1 declares 3000000000 elements without data"},
    {"truncated.glb", "the binary chunk declares"},
    {"nan_position.ply", "vertex 1 has a position that is not finite"},
    {"index_out_of_range.ply", ""},
    {"index_out_of_range.gltf", ""},
    {"lines_only.obj", "no triangles (0 points and 2 lines left out)"},
    {"garbage.glb", ""},
};

class BrokenFile : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFile, IsRefusedWithOneLineNamingTheFile) {
    const BrokenCase& c = GetParam();
    const std::string path = brokenPath(c.file);
    ModelData model = importModel(path);
    EXPECT_FALSE(model.ok());
    EXPECT_TRUE(model.parts.empty());
    EXPECT_EQ(ImportFailure::unimportable, model.failure);
    ASSERT_EQ(0u, model.error.rfind(path + ": ", 0)) << model.error;
    EXPECT_GT(model.error.size(), path.size() + 2) << "no reason given";
    EXPECT_EQ(std::string::npos, model.error.find('\n')) << model.error;
    EXPECT_NE(std::string::npos, model.error.find(c.reason)) << model.error;
}

INSTANTIATE_TEST_SUITE_P(Folder, BrokenFile, testing::ValuesIn(kBroken));

// A file added to the folder is a case of the table too.
TEST(BrokenFiles, EveryFileOfTheFolderIsInTheTable) {
    std::set<std::string> listed;
    for (const BrokenCase& c : kBroken) {
        listed.insert(c.file);
    }
    for (const auto& entry : std::filesystem::directory_iterator(brokenPath(""))) {
        EXPECT_EQ(1u, listed.count(entry.path().filename().string())) << entry.path();
    }
}

TEST(UnreadableModel, IsToldApartFromOneThatCannotBeImported) {
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {brokenPath("no_such_model.obj"), "no such file"},
        {brokenPath(""), "not a regular file"},
    };
    for (const Case& c : cases) {
        ModelData model = importModel(c.path);
        EXPECT_EQ(ImportFailure::unreadable, model.failure) << c.path;
        EXPECT_EQ(c.path + ": " + c.reason, model.error);
    }
}

TEST(UnreadableModel, LargerThanTheFileLimitIsNotRead) {
    ImportOptions options;
    options.maxFileBytes = 10;
    const std::string path = std::string(IMPORT_TEST_DATA) + "/models/quad_full.obj";
    ModelData model = importModel(path, options);
    EXPECT_EQ(ImportFailure::unreadable, model.failure);
    EXPECT_NE(std::string::npos, model.error.find("more than the limit of 10")) << model.error;
}

} // namespace
