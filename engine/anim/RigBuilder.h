#pragma once

#include <vector>

#include "engine/anim/Rig.h"
#include "engine/anim/RigConstraint.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

struct RigLayer {
    Handle<Rig> rig;
    bool active = true;
};

// Builds the rig graph from its layers' rigs when enabled. A constraint added after the build takes
// part only after Rebuild; weights and active flags count at once.
class RigBuilder : public Component {
public:
    std::vector<RigLayer> layers;

    // Gathers the constraints of every rig; false (reported) when no layer has a rig.
    bool Build();
    void Clear();
    bool Rebuild();
    bool isBuilt() const { return _built; }
    int builtConstraintCount() const { return static_cast<int>(_constraints.size()); }

    // The weight a constraint acts with: its own × its rig's, 0 when its layer is off or the built
    // graph does not hold it.
    float EffectiveWeight(const RigConstraint& constraint) const;

    // Built quietly when enabled: the layers may be set just after.
    void OnEnable() override { Gather(); }
    void OnDisable() override { Clear(); }

private:
    bool Gather();

    struct Built {
        Handle<RigConstraint> constraint;
        int layer;
    };
    std::vector<Built> _constraints;
    bool _built = false;
};

}  // namespace engine
