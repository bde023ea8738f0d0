#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Object;
class GameObject;
class AssetStore;

// Reference forms in data: {"ref": id} an object or component of the same file, {"instance": id} a live
// object, {"template": "Name"} a template root, {"asset": "Name"} a data asset, null for none.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // The object or component a reference names; null (and a warning) when it resolves to nothing.
    virtual Object* ResolveReference(const nlohmann::json& reference);
    virtual AssetStore* assets();

    // Where in which file the value being read sits, for messages.
    std::string Where() const;
    void Warn(const std::string& message);
    void PushPath(const std::string& part) { _path.push_back(part); }
    void PopPath() { _path.pop_back(); }

    std::string file;
    int warnings = 0;

protected:
    virtual Object* ResolveLocal(long long id);

private:
    std::vector<std::string> _path;
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual nlohmann::json ReferenceTo(const Object* object);
};

// Keeps a path segment pushed for the scope of a read.
class PathScope {
public:
    PathScope(ReadContext& context, const std::string& part) : _context(context) { _context.PushPath(part); }
    ~PathScope() { _context.PopPath(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& _context;
};

}  // namespace engine
