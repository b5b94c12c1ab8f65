// Model on a real context: imported parts become Meshes of the same counts,
// base colour textures are decoded and uploaded (embedded or beside the
// model), and a texture that cannot be had is a note, not a failure.
#include "glframework/import/Model.h"

#include "tests/support/GlErrorDrain.h"

#include <gtest/gtest.h>

#include <string>

using namespace glframework;

namespace {

std::string modelPath(const std::string& name) {
    return std::string(IMPORT_TEST_DATA) + "/models/" + name;
}

class ModelTest : public GlErrorDrain {};

GLint levelParameter(GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

TEST_F(ModelTest, UploadsEveryPartAndTheTexturesOfItsMaterials) {
    for (const char* file : {"textured_quad.glb", "quad_texture_file.gltf"}) {
        SCOPED_TRACE(file);
        ModelData data = importModel(modelPath(file));
        ASSERT_TRUE(data.ok()) << data.error;
        Model model;
        ASSERT_TRUE(model.upload(data));
        ASSERT_EQ(1u, model.parts.size());
        EXPECT_EQ(4, model.parts[0].mesh->numVertices);
        EXPECT_EQ(2, model.numTriangles());
        const Model::Material* material = model.materialOf(model.parts[0]);
        ASSERT_NE(nullptr, material);
        ASSERT_NE(nullptr, material->texture);
        EXPECT_TRUE(model.notes.empty()) << model.notes[0];
        material->texture->bind(GL_TEXTURE_2D);
        EXPECT_EQ(2, levelParameter(GL_TEXTURE_WIDTH));
        EXPECT_EQ(2, levelParameter(GL_TEXTURE_HEIGHT));
        EXPECT_EQ(GL_SRGB8_ALPHA8, levelParameter(GL_TEXTURE_INTERNAL_FORMAT));
        // The picture's bottom row (blue, white) is the texture's first row,
        // where texture coordinate t = 0 samples.
        unsigned char texels[16] = {};
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        const unsigned char expected[16] = {0,   0, 255, 255, 255, 255, 255, 255,
                                            255, 0, 0,   255, 0,   255, 0,   255};
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(expected[i], texels[i]) << "byte " << i;
        }
        material->texture->unbind();
    }
}

TEST_F(ModelTest, AMissingTextureIsANoteAndThePartStillUploads) {
    ModelData data = importModel(modelPath("quad_texture_file.gltf"));
    ASSERT_TRUE(data.ok()) << data.error;
    data.materials[0].texturePath = modelPath("no_such_texture.png");
    Model model;
    ASSERT_TRUE(model.upload(data));
    ASSERT_EQ(1u, model.parts.size());
    EXPECT_EQ(nullptr, model.materialOf(model.parts[0])->texture);
    ASSERT_EQ(1u, model.notes.size());
    EXPECT_EQ(modelPath("no_such_texture.png") + ": no such file", model.notes[0]);
}

TEST_F(ModelTest, AFailedImportUploadsNothing) {
    ModelData data = importModel(modelPath("no_such_model.obj"));
    Model model;
    EXPECT_FALSE(model.upload(data));
    EXPECT_TRUE(model.parts.empty());
}

} // namespace
