// The shapes gallery run as users run it, fed real X input with xdotool.
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

const std::string gallery = GALLERY;
const std::string workDir = WORK_DIR;
const std::string reference = std::string(REFERENCE_DIR) + "/gallery-reference.tga";

// llvmpipe draws the same picture on every run; the tolerance absorbs small
// rounding differences between Mesa versions, not a wrong normal or winding,
// which changes whole faces.
constexpr int kChannelTolerance = 24;
constexpr int kAllowedDifferingPixels = 640 * 320 / 200; // 0.5 %

// Pixels that differ from the reference, -1 when it cannot be compared.
// With `keepPictures`, a failure leaves the picture and the difference
// (differing pixels red) next to the test.
int differencesFromReference(const TgaImage& picture, bool keepPictures) {
    const std::string actualName = workDir + "/gallery-actual.tga";
    const std::string differenceName = workDir + "/gallery-difference.tga";
    TgaImage expected;
    if (!expected.read(reference) || expected.width != picture.width ||
        expected.height != picture.height) {
        picture.write(actualName);
        ADD_FAILURE() << "cannot compare with " << reference << " (" << expected.width << "x"
                      << expected.height << "); the picture is in " << actualName;
        return -1;
    }
    TgaImage difference;
    int count = picture.countDifferences(expected, kChannelTolerance, difference);
    if (keepPictures && count > kAllowedDifferingPixels) {
        picture.write(actualName);
        difference.write(differenceName);
        ADD_FAILURE() << count << " pixels differ from " << reference << " (at most "
                      << kAllowedDifferingPixels << " may); the picture is in " << actualName
                      << ", its differing pixels are red in " << differenceName;
    }
    return count;
}

class GalleryProcess : public testing::Test {
protected:
    ChildProcess child{{gallery}, workDir};
    std::string window;

    void SetUp() override {
        SKIP_WITHOUT_X_DISPLAY("xdotool input");
        std::filesystem::remove(workDir + "/gallery.tga");
        window = findWindow("Shapes gallery");
        ASSERT_FALSE(window.empty()) << "no window titled Shapes gallery";
    }

    // Presses s and reads the picture the gallery saved.
    TgaImage savedPicture() {
        EXPECT_TRUE(xdotool("mousemove --window " + window + " 320 160 key s"));
        std::string line;
        EXPECT_TRUE(child.readLine(line, 10000));
        EXPECT_EQ("Saved gallery.tga", line);
        TgaImage picture;
        EXPECT_TRUE(picture.read(workDir + "/gallery.tga"));
        return picture;
    }
};

TEST_F(GalleryProcess, PictureMatchesReference) {
    TgaImage picture = savedPicture();
    ASSERT_EQ(640, picture.width);
    ASSERT_EQ(320, picture.height);
    differencesFromReference(picture, true);
    ASSERT_TRUE(xdotool("key q"));
    EXPECT_EQ(0, child.waitExit(10000));
}

TEST_F(GalleryProcess, DragTurnsTheShapes) {
    ASSERT_TRUE(xdotool("mousemove --window " + window +
                        " 300 160 mousedown 1 mousemove --window " + window +
                        " 340 180 mousemove --window " + window + " 380 200 mouseup 1"));
    TgaImage picture = savedPicture();
    EXPECT_GT(differencesFromReference(picture, false), 20 * kAllowedDifferingPixels);
}

// s where gallery.tga cannot be written: the gallery's line, then why on
// standard error, and the gallery goes on.
TEST(GallerySave, AFailedSaveSaysWhy) {
    SKIP_WITHOUT_X_DISPLAY("xdotool input");
    const std::filesystem::path folder = std::filesystem::path(workDir) / "saving-into-a-folder";
    std::filesystem::create_directories(folder / "gallery.tga");
    ChildProcess child({gallery}, folder.string(), true);
    const std::string window = findWindow("Shapes gallery");
    ASSERT_FALSE(window.empty()) << "no window titled Shapes gallery";
    ASSERT_TRUE(xdotool("mousemove --window " + window + " 320 160 key s"));
    std::string line;
    while (child.readLine(line, 10000) && line != "Could not save gallery.tga") {
    }
    ASSERT_EQ("Could not save gallery.tga", line);
    ASSERT_TRUE(child.readLine(line, 10000));
    EXPECT_EQ("gallery: cannot save a screenshot: cannot write gallery.tga: it is a directory",
              line);
    ASSERT_TRUE(xdotool("key q"));
    EXPECT_EQ(0, child.waitExit(10000));
}

TEST_F(GalleryProcess, OtherKeysDoNotQuit) {
    ASSERT_TRUE(xdotool("mousemove --window " + window + " 320 160 key a n c space F1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(-1, child.waitExit(0)) << "the gallery ended on a key that is not a quit key";
}

class GalleryQuitKey : public GalleryProcess, public testing::WithParamInterface<const char*> {};

TEST_P(GalleryQuitKey, EndsWithExitCodeZero) {
    ASSERT_TRUE(xdotool("mousemove --window " + window + " 320 160 key " + GetParam()));
    EXPECT_EQ(0, child.waitExit(10000));
}

INSTANTIATE_TEST_SUITE_P(Keys, GalleryQuitKey, testing::Values("Escape", "q", "Q"));

struct CommandLine {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string printed;
};

std::ostream& operator<<(std::ostream& out, const CommandLine& c) {
    return out << c.name;
}

class GalleryCommandLine : public testing::TestWithParam<CommandLine> {};

TEST_P(GalleryCommandLine, ExitCodeAndOutput) {
    std::vector<std::string> command{gallery};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    ProcessResult result = runProcess(command, workDir);
    EXPECT_EQ(GetParam().exitCode, result.exitCode) << result.output;
    EXPECT_NE(std::string::npos, result.output.find(GetParam().printed)) << result.output;
}

// A bad command line is one line naming the option and exit code 64, before
// the toolkit starts; --fixed-step makes the printed time exact.
INSTANTIATE_TEST_SUITE_P(
    Arguments, GalleryCommandLine,
    testing::Values(
        CommandLine{"frameLimit", {"--frames", "3"}, 0, "3 frames in "},
        CommandLine{"frameLimitOnTheFrameClock",
                    {"--frames", "4", "--fixed-step", "0.5"},
                    0,
                    "4 frames in 2.00 s\n"},
        CommandLine{"toolkitOptionPassesThrough", {"-sync", "--frames", "2"}, 0, "2 frames in "},
        CommandLine{"help", {"--help"}, 0, "--fixed-step SECONDS"},
        CommandLine{"helpSaysWhereTheShadersAre",
                    {"--help"},
                    0,
                    "Its shaders are gallery.glsl beside the program, wherever it is started "
                    "from."},
        CommandLine{"version", {"--version"}, 0, "gallery (GlFramework "},
        CommandLine{"zeroFrames", {"--frames", "0"}, 64, "gallery: --frames: accepts a whole"},
        CommandLine{"negativeFrames", {"--frames", "-3"}, 64, "gallery: --frames: accepts"},
        CommandLine{"hugeFrames", {"--frames", "99999999999"}, 64, "gallery: --frames: accepts"},
        CommandLine{"trailingLetter", {"--frames", "5x"}, 64, "gallery: --frames: accepts"},
        CommandLine{"frameCountMissing", {"--frames"}, 64, "gallery: --frames: needs a value"},
        CommandLine{"badStep", {"--fixed-step", "-1"}, 64, "gallery: --fixed-step: accepts"},
        CommandLine{"unknownOption", {"--bogus"}, 64, "gallery: unknown option --bogus"}),
    [](const testing::TestParamInfo<CommandLine>& info) { return std::string(info.param.name); });

// With no display and no frame limit, the headless gallery draws its picture
// once; nothing can then draw again (no input, idle off), so it ends with 0
// instead of waiting for ever. With a limit it draws that many frames.
TEST(GalleryHeadless, EndsOnItsOwn) {
    const struct {
        std::vector<std::string> arguments;
        std::string output;
    } cases[] = {{{}, ""}, {{"--frames", "3"}, "3 frames in "}};
    for (const auto& c : cases) {
        std::vector<std::string> command{gallery};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        ProcessResult result = runProcess(headlessBackEnd().wrap(command), workDir, 20000);
        EXPECT_EQ(0, result.exitCode) << result.output;
        EXPECT_EQ(0u, result.output.rfind(c.output, 0)) << result.output;
    }
}

// --screenshot keeps the last frame without any input, so the picture is
// compared with the same reference on every back end that can run here.
TEST(GalleryPicture, ScreenshotMatchesTheReferenceOnEveryBackEnd) {
#if !GLFRAMEWORK_HAS_IMAGE
    GTEST_SKIP() << "the gallery has --screenshot only with the image module";
#endif
#ifdef _WIN32
    GTEST_SKIP() << "it picks the back end through /usr/bin/env, which a Windows program "
                    "cannot start";
#endif
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        const std::string file = workDir + "/gallery-" + backEnd.name + ".tga";
        std::filesystem::remove(file);
        ProcessResult result =
            runProcess(backEnd.wrap({gallery, "--frames", "2", "--screenshot", file}), workDir);
        EXPECT_EQ(0, result.exitCode) << result.output;
        TgaImage picture;
        ASSERT_TRUE(picture.read(file)) << result.output;
        ASSERT_EQ(640, picture.width);
        ASSERT_EQ(320, picture.height);
        differencesFromReference(picture, true);
    }
}

// A kept frame that cannot be written (a full device behind the name) fails
// the run that its frame limit ends, as in the demo: one line with the reason
// and exit code 74, not a silent 0. A folder at the name is refused before
// the first frame, with the usage exit code.
TEST(GalleryPicture, AScreenshotThatCannotBeWrittenSaysWhy) {
#if !GLFRAMEWORK_HAS_IMAGE
    GTEST_SKIP() << "the gallery has --screenshot only with the image module";
#endif
    const std::string folder = workDir + "/a-folder.tga";
    std::filesystem::create_directories(folder);
    const std::string full = workDir + "/full.tga";
    std::filesystem::remove(full);
    std::filesystem::create_symlink("/dev/full", full);
    const struct {
        std::string name;
        int exitCode;
        std::string says;
    } cases[] = {
        {full, 74, "gallery: cannot write " + full + ": No space left on device\n"},
        {folder, 64, "gallery: cannot write " + folder + ": it is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult result =
            runProcess(headlessBackEnd().wrap({gallery, "--frames", "2", "--screenshot", c.name}),
                       workDir, 20000);
        EXPECT_EQ(c.exitCode, result.exitCode) << result.output;
        EXPECT_NE(std::string::npos, result.output.find(c.says)) << result.output;
    }
}

// A driver that cannot make the 4.2 core context (Mesa told to offer 4.1 at
// most): one line naming both versions and exit code 1, on either back end.
TEST(GalleryStart, NoCoreContextIsOneLineAndExitCode1) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        const std::string expected = std::string(backEnd.name) == "toolkit"
                                         ? std::string("gallery: no OpenGL 4.2 core context (the "
                                                       "driver offers OpenGL 4.1 core; X error "
                                                       "GLXBadFBConfig)\n")
                                         : std::string("gallery: no OpenGL 4.2 core context from "
                                                       "EGL (the driver offers OpenGL 4.1 core)\n");
        ProcessResult result = runProcess(
            backEnd.wrap({"/usr/bin/env", "MESA_GL_VERSION_OVERRIDE=4.1", gallery}), workDir);
        EXPECT_EQ(1, result.exitCode) << result.output;
        EXPECT_EQ(expected, result.output);
    }
}

// The line that says where the gallery looks for its shader file.
const std::string whereTheShadersAre =
    "gallery: gallery.glsl is read from the folder the gallery program is in, not from the "
    "working directory: keep it beside the program, where the build puts it\n";

// Without its shader file next to it the gallery says why and ends with 2.
TEST(GalleryShaders, MissingShaderFileIsExitCodeTwo) {
    std::filesystem::path lonely = std::filesystem::path(workDir) / "lonely";
    std::filesystem::create_directories(lonely);
    std::filesystem::copy_file(gallery, lonely / "gallery",
                               std::filesystem::copy_options::overwrite_existing);
    ProcessResult result = runProcess({(lonely / "gallery").string()}, workDir);
    EXPECT_EQ(2, result.exitCode) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("Error building program: ")) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("gallery.glsl")) << result.output;
    // The same at the file, in the compilers' form, on standard error.
    EXPECT_NE(std::string::npos,
              result.output.find((lonely / "gallery.glsl").string() +
                                 ": error: the file is missing, unreadable or empty\n"))
        << result.output;
    // Where the file is looked for: beside the program, not in the working directory.
    EXPECT_NE(std::string::npos, result.output.find(whereTheShadersAre)) << result.output;
}

// A shader file that is there but does not build is not a file in the wrong
// place: the gallery says nothing about where it looks.
TEST(GalleryShaders, ABrokenShaderFileIsNotBlamedOnItsPlace) {
    std::filesystem::path folder = std::filesystem::path(workDir) / "broken";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(gallery, folder / "gallery",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "gallery.glsl") << "--vertex\nnot glsl\n";
    ProcessResult result = runProcess({(folder / "gallery").string()}, workDir);
    EXPECT_EQ(2, result.exitCode) << result.output;
    EXPECT_EQ(std::string::npos, result.output.find(whereTheShadersAre)) << result.output;
}

// The gallery copied into `folder` beside a copy of its shader file, which a
// test may then edit; returns the shader file's text (empty if unreadable).
std::string copyGalleryWithItsShader(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(gallery, folder / "gallery",
                               std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(std::filesystem::path(gallery).parent_path() / "gallery.glsl");
    const std::string original{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    std::ofstream(folder / "gallery.glsl", std::ios::binary | std::ios::trunc) << original;
    return original;
}

// --reload on the headless back end: the gallery keeps polling (it would
// otherwise end after its one picture), refuses a broken edit with the error
// at its file line and takes a good one.
TEST(GalleryShaders, ReloadTakesGoodEditsAndRefusesBrokenOnes) {
    const std::filesystem::path folder = std::filesystem::path(workDir) / "reloading";
    const std::string original = copyGalleryWithItsShader(folder);
    ASSERT_FALSE(original.empty());
    const std::string shaderFile = (folder / "gallery.glsl").string();

    ChildProcess child(headlessBackEnd().wrap({(folder / "gallery").string(), "--reload"}), workDir,
                       true);
    auto waitFor = [&](const std::string& text, int timeoutMs) {
        std::string line;
        while (child.readLine(line, timeoutMs)) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    // The gallery prints nothing when it starts, so edits are made until one
    // arrives after its first load.
    bool reloaded = false;
    for (int edit = 0; edit < 20 && !reloaded; ++edit) {
        std::ofstream(shaderFile, std::ios::binary | std::ios::trunc)
            << original << "// edit " << edit << "\n";
        reloaded = waitFor("Reloaded " + shaderFile, 1000);
    }
    ASSERT_TRUE(reloaded);
    // The broken fragment section replaces the good one; its second line is
    // file line (lines before it) + 4.
    const auto lines = std::count(original.begin(), original.end(), '\n');
    std::ofstream(shaderFile, std::ios::binary | std::ios::trunc)
        << original << "\n--fragment\n#version 420 core\nvoid main() { undeclaredThing = 1.0; }\n";
    EXPECT_TRUE(waitFor(shaderFile + ":" + std::to_string(lines + 4) + ":", 20000));
    EXPECT_TRUE(
        waitFor("Could not reload " + shaderFile + ": keeping the last good program", 20000));
    std::ofstream(shaderFile, std::ios::binary | std::ios::trunc) << original << "// fixed\n";
    EXPECT_TRUE(waitFor("Reloaded " + shaderFile, 20000));
}

// "proj" and "light" are set only on reshape: an edit that drops them and the
// edit that brings them back must give the picture of the start again, not
// shapes under a zero projection, which draw nothing.
TEST(GalleryReloadInput, AnEditThatDropsTheReshapeUniformsAndOneThatRestoresThem) {
    SKIP_WITHOUT_X_DISPLAY("xdotool input");
    const std::filesystem::path folder = std::filesystem::path(workDir) / "reloading-chain";
    const std::string original = copyGalleryWithItsShader(folder);
    ASSERT_FALSE(original.empty());
    const std::string shaderFile = (folder / "gallery.glsl").string();
    std::string dropped = original;
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"gl_Position = proj * p;",
                                              "gl_Position = vec4(0.1 * p.xyz, 1.0);"},
          {"normalize(light - eyePosition)", "normalize(vec3(4, 6, 2) - eyePosition)"}}) {
        const size_t at = dropped.find(from);
        ASSERT_NE(std::string::npos, at) << "gallery.glsl has no \"" << from << "\"";
        dropped.replace(at, from.size(), to);
    }
    std::filesystem::remove(workDir + "/gallery.tga");

    ChildProcess child({(folder / "gallery").string(), "--reload"}, workDir, true);
    const std::string window = findWindow("Shapes gallery");
    ASSERT_FALSE(window.empty()) << "no window titled Shapes gallery";
    auto waitFor = [&](const std::string& text) {
        std::string line;
        while (child.readLine(line, 20000)) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    std::ofstream(shaderFile, std::ios::binary | std::ios::trunc) << dropped;
    ASSERT_TRUE(waitFor("Reloaded " + shaderFile));
    std::ofstream(shaderFile, std::ios::binary | std::ios::trunc) << original << "// restored\n";
    ASSERT_TRUE(waitFor("Reloaded " + shaderFile));

    ASSERT_TRUE(xdotool("mousemove --window " + window + " 320 160 key s"));
    ASSERT_TRUE(waitFor("Saved gallery.tga"));
    TgaImage picture;
    ASSERT_TRUE(picture.read(workDir + "/gallery.tga"));
    EXPECT_LE(differencesFromReference(picture, true), kAllowedDifferingPixels);
    ASSERT_TRUE(xdotool("key q"));
    EXPECT_EQ(0, child.waitExit(10000));
}

} // namespace
