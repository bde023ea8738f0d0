/*
 * Holds the fill amount within [0, 1] and answers size questions from the current SpriteCatalog.
 * The catalog is asked on each call, so a new sprite name counts from the next question on.
 * Registration goes through ImageFields, the friend that can reach the private fill amount.
 */
#include "engine/ui/Image.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    const std::optional<Vector2> size = SpriteCatalog::Current().Size(sprite);
    if (!size) {
        Debug::LogWarning("Image " + gameObject()->name() + ": size of sprite \"" + sprite +
                          "\" is not known");
        return;
    }
    RectTransform* rt = rectTransform();
    // Brings the anchors together first, so that the size delta alone gives the rectangle's size
    // and no stretch between anchors is added to it.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(*size);
}

float Image::preferredWidth() const {
    if (sprite.empty()) return 0.0f;
    const std::optional<Vector2> size = SpriteCatalog::Current().Size(sprite);
    // An unknown sprite asks for no room and, unlike in SetNativeSize, logs nothing.
    return size ? size->x : 0.0f;
}

float Image::preferredHeight() const {
    if (sprite.empty()) return 0.0f;
    const std::optional<Vector2> size = SpriteCatalog::Current().Size(sprite);
    return size ? size->y : 0.0f;
}

struct ImageFields {
    static void Register(TypeRegistration<Image>& t) {
        t.template Base<Graphic>();
        t.Field("sprite", &Image::sprite)
            .Field("type", &Image::type)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("preserveAspect", &Image::preserveAspect)
            .Method("SetFillAmount", &Image::SetFillAmount)
            .Method("SetNativeSize", &Image::SetNativeSize);
        // The fill amount is described by hand rather than by member pointer, so that loading
        // passes through the setter: a stored 1.4 ends up as 1.
        FieldInfo fill;
        fill.name = "fillAmount";
        fill.read = [](void* p, const nlohmann::json& j, ReadContext& c) {
            // Starts from the present value, which therefore stands if the codec leaves `v`
            // untouched.
            float v = static_cast<Image*>(p)->_fillAmount;
            FieldCodec<float>::Read(j, v, c);
            static_cast<Image*>(p)->SetFillAmount(v);
        };
        fill.write = [](const void* p, WriteContext& c) {
            return FieldCodec<float>::Write(static_cast<const Image*>(p)->_fillAmount, c);
        };
        t.info().fields.push_back(std::move(fill));
    }
};

namespace {
const TypeRegistration<Image> registration("Image", [](auto& t) { ImageFields::Register(t); });
// The numbers must match the enum values in the header.
const EnumRegistration<Image::Type> typeNames({{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
const EnumRegistration<Image::FillMethod> fillNames(
    {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
}  // namespace

}  // namespace engine
