/*
 * Forwards static reads and writes of shader globals to one ShaderProperties table kept as a
 * service of the current engine. Each call looks the table up afresh, so a value belongs to the
 * engine that was current when it was set. With no engine, writes are dropped and reads give zero
 * values.
 */
#include "engine/render/Shader.h"

#include "engine/core/Engine.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

namespace {
// The global table belongs to the running engine, so tests never share it.
class ShaderGlobals : public EngineService {
public:
    explicit ShaderGlobals(Engine&) {}
    ShaderProperties values;
};

// Null without a current engine, so callers test it before use; they fetch it per call and don't
// keep it.
ShaderProperties* Globals() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Service<ShaderGlobals>().values : nullptr;
}
}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float value) {
    if (ShaderProperties* g = Globals()) g->SetFloat(name, value);
}

void Shader::SetGlobalVector(const std::string& name, const Vector4& value) {
    if (ShaderProperties* g = Globals()) g->SetVector(name, value);
}

void Shader::SetGlobalColor(const std::string& name, const Color& value) {
    if (ShaderProperties* g = Globals()) g->SetColor(name, value);
}

float Shader::GetGlobalFloat(const std::string& name) {
    const ShaderProperties* g = Globals();
    return g ? g->GetFloat(name) : 0.0f;
}

Vector4 Shader::GetGlobalVector(const std::string& name) {
    const ShaderProperties* g = Globals();
    return g ? g->GetVector(name) : Vector4();
}

Color Shader::GetGlobalColor(const std::string& name) {
    const ShaderProperties* g = Globals();
    return g ? g->GetColor(name) : Color::clear();
}

}  // namespace engine
