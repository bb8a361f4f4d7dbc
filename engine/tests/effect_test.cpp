// Effect files on the recording device: what creation refuses (with the
// line), parameters that read back, and the passes' render states.
#include "effect/effect_file.h"

#include <engine/effect.h>
#include <engine/recording_device.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The effect fixtures kept with the tests.
std::filesystem::path fixture(const char* name) {
    return std::filesystem::path(NCSIM_SOURCE_DIR) / "engine" / "tests" / "effects" / name;
}

// Read once during static initialisation and shared by the tests that need a valid effect text.
const std::string kTwoPassEffect = testing_support::TempDir::read(fixture("mask.fx"));

// GoogleTest builds a new fixture for each test, so recorded calls and render states do not carry
// over from one test to the next.
class EffectTest : public ::testing::Test {
protected:
    EffectTest() { device = RecordingDevice::Create(RecordingDeviceFactory().capabilities.caps, D3DPRESENT_PARAMETERS{}); }
    ~EffectTest() override {
        // Stays null when a test never called create or when creation failed. The effect is
        // released before the device that made it.
        if (effect) effect->Release();
        device->Release();
    }

    // Writes the text to a real file because creation takes a path. The new pointer replaces
    // effect without releasing the old one, so let it succeed at most once in a test.
    HRESULT create(const std::string& text, std::string* error = nullptr) {
        const auto file = folder.write("effect.fx", text);
        Effect* created = nullptr;
        const HRESULT result = device->CreateEffectFromFile(file.wstring().c_str(), &created, error);
        // The cast is unchecked and relies on the recording device making RecordingEffect objects;
        // a null pointer stays null.
        effect = static_cast<RecordingEffect*>(created);
        return result;
    }

    DWORD state(D3DRENDERSTATETYPE which) const {
        // The call's result is not looked at, so a read that failed without writing would appear
        // as 0.
        DWORD value = 0;
        device->GetRenderState(which, &value);
        return value;
    }

    testing_support::TempDir folder{"engine-effect"};
    RecordingDevice* device = nullptr;
    RecordingEffect* effect = nullptr;
};

TEST_F(EffectTest, AMissingFileFailsAtCreation) {
    // A non-null dummy that is never dereferenced: the null check below then proves that the
    // failed call cleared the pointer itself.
    Effect* created = reinterpret_cast<Effect*>(1);
    std::string error;
    EXPECT_EQ(device->CreateEffectFromFile((folder.path() / "none.fx").wstring().c_str(), &created, &error),
              D3DERR_NOTFOUND);
    EXPECT_EQ(created, nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(EffectFile, ABrokenFileNamesItsLine) {
    const std::string pass = "pass P\nvertex\nvoid main() {}\nend\nfragment\nvoid main() {}\nend\nend\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"parameter mat4 a\nparameter vec3 b\n", "line 2: unknown parameter type 'vec3'"},
        {"parameter float a\nparameter vec4 a\n", "line 2: parameter 'a' declared twice"},
        {"parameter float 2a\n", "line 1: bad parameter name '2a'"},
        {"technique T\n" + pass + "end\n\ntechnique T\n" + pass + "end\n", "line 12: technique 'T' declared twice"},
        {"technique T\npass P\nZENABLE MAYBE\n", "line 3: bad value 'MAYBE' for ZENABLE"},
        {"technique T\npass P\nFOG TRUE\n", "line 3: unknown state 'FOG'"},
        {"technique T\npass P\nSTENCILREF -1\n", "line 3: bad number '-1' for STENCILREF"},
        {"technique T\npass P\nvertex\nvoid main() {}\n", "line 3: shader body has no 'end'"},
        {"technique T\npass P\nvertex\nvoid main() {}\nend\nend\nend\n", "line 2: pass 'P' has no fragment body"},
        {"technique T\nend\n", "line 1: technique 'T' has no pass"},
        {"technique T\n" + pass, "line 1: technique 'T' has no 'end'"},
        {"# nothing\n", "line 1: no technique"},
        {"shader x\n", "line 1: expected 'parameter' or 'technique', found 'shader'"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A null description is allowed when only the verdict and the message are wanted.
        EXPECT_FALSE(engine::effect::ParseEffectText(c.text, nullptr, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST_F(EffectTest, ABrokenFileFailsAtCreationWithItsLine) {
    std::string error;
    Effect* created = nullptr;
    EXPECT_EQ(device->CreateEffectFromFile(fixture("broken.fx").wstring().c_str(), &created, &error),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(error, "line 4: bad value 'MAYBE' for ZENABLE");
    EXPECT_EQ(create(kTwoPassEffect + "technique RenderScene\n", &error), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(error, "line 52: technique 'RenderScene' declared twice");
}

TEST_F(EffectTest, ParsesTechniquesPassesStatesAndBodies) {
    engine::effect::EffectDescription description;
    std::string error;
    ASSERT_TRUE(engine::effect::ParseEffectText(kTwoPassEffect, &description, &error)) << error;
    ASSERT_EQ(description.parameters.size(), 4u);
    EXPECT_EQ(description.parameters[3].type, engine::effect::ParameterType::Texture);
    ASSERT_EQ(description.techniques.size(), 2u);
    const auto& mask = description.techniques[0];
    ASSERT_EQ(mask.passes.size(), 2u);
    EXPECT_EQ(mask.passes[0].states.size(), 7u);
    // States keep their order in the file, so these indexes depend on the order of lines in
    // mask.fx. DWORD{...} gives the pair the stored value type instead of the enum's.
    EXPECT_EQ(mask.passes[0].states[5], std::make_pair(D3DRS_STENCILPASS, DWORD{D3DSTENCILOP_REPLACE}));
    EXPECT_EQ(mask.passes[1].states[1], std::make_pair(D3DRS_COLORWRITEENABLE, DWORD{0xF}));
    // The body excludes the fragment and end lines around it but keeps its last newline. The
    // uniform it uses is not declared in this text.
    EXPECT_EQ(mask.passes[1].fragmentBody, "out vec4 colour;\nvoid main() { colour = g_vMatColor; }\n");
    EXPECT_EQ(mask.passes[1].fragmentLine, 35);
}

TEST_F(EffectTest, ParametersSetOnARecordingEffectReadBack) {
    ASSERT_EQ(create(kTwoPassEffect), S_OK);
    ASSERT_NE(effect, nullptr);
    // The handle and the plain name are both accepted by the setters and getters below.
    D3DXHANDLE matrixHandle = effect->GetParameterByName(nullptr, "g_mWorldViewProjection");
    ASSERT_NE(matrixHandle, nullptr);
    EXPECT_EQ(effect->GetParameterByName(nullptr, "g_missing"), nullptr);
    EXPECT_EQ(effect->GetTechniqueByName("RenderNothing"), nullptr);

    D3DXMATRIX matrix;
    // Numbers the entries 1 to 16 row by row. Entry [2][3] has i = 11 and holds 12, whereas a
    // transposed copy would hold 15 there.
    for (int i = 0; i < 16; ++i) matrix.m[i / 4][i % 4] = static_cast<float>(i + 1);
    EXPECT_EQ(effect->SetMatrix(matrixHandle, &matrix), S_OK);
    const D3DXVECTOR4 colour{0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_EQ(effect->SetVector("g_vMatColor", &colour), S_OK);
    EXPECT_EQ(effect->SetFloat("g_fFarClip", 2999.9f), S_OK);
    const float three[3] = {1.0f, -9.8f, 0.5f};
    // The 12 bytes cover x, y and z of the 16-byte vector, so y changes from 0.5 to -9.8.
    EXPECT_EQ(effect->SetValue("g_vMatColor", three, sizeof three), S_OK);

    D3DXMATRIX back;
    ASSERT_EQ(effect->GetMatrix(matrixHandle, &back), S_OK);
    EXPECT_EQ(back.m[2][3], 12.0f);
    D3DXVECTOR4 vector;
    ASSERT_EQ(effect->GetVector("g_vMatColor", &vector), S_OK);
    EXPECT_EQ(vector.y, -9.8f);
    EXPECT_EQ(vector.w, 1.0f);  // SetValue wrote only three floats
    float farClip = 0.0f;
    ASSERT_EQ(effect->GetFloat("g_fFarClip", &farClip), S_OK);
    EXPECT_EQ(farClip, 2999.9f);

    // A value of the wrong kind or an unknown name is refused and changes nothing.
    EXPECT_EQ(effect->SetMatrix("g_vMatColor", &matrix), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetFloat("g_missing", 1.0f), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect->SetTexture("g_fFarClip", nullptr), D3DERR_INVALIDCALL);
    ASSERT_EQ(effect->GetVector("g_vMatColor", &vector), S_OK);
    EXPECT_EQ(vector.x, 1.0f);

    Texture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), S_OK);
    EXPECT_EQ(effect->SetTexture("g_txScene", texture), S_OK);
    EXPECT_EQ(effect->GetTexture("g_txScene"), texture);
    texture->Release();  // the effect keeps its own reference
    EXPECT_EQ(effect->GetTexture("g_txScene"), texture);

    // Refused calls are recorded too: one of the two is the good g_fFarClip call, the other the
    // unknown g_missing.
    EXPECT_EQ(effect->CallsNamed("SetFloat").size(), 2u);
    EXPECT_EQ(effect->CallsNamed("SetFloat")[0].arguments, "g_fFarClip, 2999.9");
}

TEST_F(EffectTest, PassesSetTheirStatesAndEndRestoresThem) {
    ASSERT_EQ(create(kTwoPassEffect), S_OK);
    EXPECT_EQ(effect->SetTechnique(effect->GetTechniqueByName("RenderMask")), S_OK);
    // A refused name must leave RenderMask selected for the passes that follow.
    EXPECT_EQ(effect->SetTechnique("NoSuchTechnique"), D3DERR_INVALIDCALL);
    // Taken before Begin, so the check after End compares with the device's own earlier value and
    // not an assumed default.
    const DWORD colourWrite = state(D3DRS_COLORWRITEENABLE);
    UINT passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), S_OK);
    EXPECT_EQ(passes, 2u);
    // Valid indexes are 0 and 1. The refusal leaves the effect begun, so BeginPass(0) still
    // succeeds.
    EXPECT_EQ(effect->BeginPass(2), D3DERR_INVALIDCALL);
    ASSERT_EQ(effect->BeginPass(0), S_OK);
    EXPECT_EQ(device->ActiveEffect(), effect);
    EXPECT_EQ(state(D3DRS_STENCILENABLE), 1u);
    EXPECT_EQ(state(D3DRS_STENCILFUNC), DWORD{D3DCMP_ALWAYS});
    EXPECT_EQ(state(D3DRS_COLORWRITEENABLE), 0u);
    EXPECT_EQ(effect->CommitChanges(), S_OK);
    EXPECT_EQ(effect->EndPass(), S_OK);
    // The device names an active effect between BeginPass and EndPass, not for the whole span from
    // Begin to End.
    EXPECT_EQ(device->ActiveEffect(), nullptr);
    ASSERT_EQ(effect->BeginPass(1), S_OK);
    EXPECT_EQ(state(D3DRS_STENCILFUNC), DWORD{D3DCMP_EQUAL});
    EXPECT_EQ(state(D3DRS_COLORWRITEENABLE), 0xFu);
    EXPECT_EQ(effect->EndPass(), S_OK);
    EXPECT_EQ(effect->End(), S_OK);
    EXPECT_EQ(state(D3DRS_STENCILENABLE), 0u);
    EXPECT_EQ(state(D3DRS_COLORWRITEENABLE), colourWrite);
    // Once End has run there is nothing to commit to, so the call is refused.
    EXPECT_EQ(effect->CommitChanges(), D3DERR_INVALIDCALL);

    std::vector<std::string> names;
    // The log keeps call order and includes the three refused calls. GetTechniqueByName was called
    // as well but leaves no entry.
    for (const auto& call : effect->Calls()) names.push_back(call.name + "(" + call.arguments + ")");
    const std::vector<std::string> expected = {
        "SetTechnique(RenderMask)", "SetTechnique(NoSuchTechnique)", "Begin(0)", "BeginPass(2)", "BeginPass(0)",
        "CommitChanges()", "EndPass()", "BeginPass(1)", "EndPass()", "End()", "CommitChanges()"};
    EXPECT_EQ(names, expected);
}

}  // namespace

// Comparing each of 100000 names with all earlier ones would take about 5 billion comparisons, so
// a slow duplicate search shows as a slow test, though no time limit is checked.
TEST(EffectFile, ManyParametersParseAndADuplicateIsStillFound) {
    std::string text;
    constexpr int kParameters = 100000;
    for (int i = 0; i < kParameters; ++i) text += "parameter vec4 p" + std::to_string(i) + "\n";
    const std::string technique =
        "technique T\n pass P\n  vertex\n  void main() {}\n  end\n  fragment\n  void main() {}\n  end\n end\nend\n";
    engine::effect::EffectDescription description;
    std::string error;
    ASSERT_TRUE(engine::effect::ParseEffectText(text + technique, &description, &error)) << error;
    EXPECT_EQ(description.parameters.size(), static_cast<size_t>(kParameters));
    EXPECT_FALSE(engine::effect::ParseEffectText(text + "parameter float p0\n" + technique, nullptr, &error));
    EXPECT_EQ(error, "line " + std::to_string(kParameters + 1) + ": parameter 'p0' declared twice");
    EXPECT_FALSE(engine::effect::ParseEffectText(
        "technique T\n pass P\n  vertex\n  end\n  fragment\n  end\n end\n pass P\n end\nend\n", nullptr, &error));
    EXPECT_EQ(error, "line 8: pass 'P' declared twice");
}
