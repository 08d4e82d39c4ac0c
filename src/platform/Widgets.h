#pragma once
// Interface widgets. A scene object carries at most one of them; components point at them
// through scene fields and never own them (the scene does).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Red for a loss or a negative score, green otherwise.
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color rgb255(int r, int g, int b) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 1.0f};
}

enum class WidgetKind { Label, Button, Image, Slider };

class Widget {
  public:
    virtual ~Widget() = default;
    virtual WidgetKind kind() const = 0;
};

class Label final : public Widget {
  public:
    std::string text;
    Color color = kWhite;
    bool enabled = true;
    static constexpr WidgetKind kKind = WidgetKind::Label;
    WidgetKind kind() const override { return kKind; }
};

class Image final : public Widget {
  public:
    std::string sprite;
    Color color = kWhite;
    bool enabled = true;
    static constexpr WidgetKind kKind = WidgetKind::Image;
    WidgetKind kind() const override { return kKind; }
};

class Button final : public Widget {
  public:
    bool interactable = true;
    // A listener added while the button is being clicked does not run for that click.
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    // Runs the listeners regardless of state; the input layer decides whether a click reaches it.
    void click();
    static constexpr WidgetKind kKind = WidgetKind::Button;
    WidgetKind kind() const override { return kKind; }

  private:
    std::vector<std::function<void()>> listeners_;
};

// A bar whose value always stays inside [min, max]; moving an end re-clamps the value.
class Slider final : public Widget {
  public:
    float min() const { return min_; }
    float max() const { return max_; }
    float value() const { return value_; }
    void setMin(float v);
    void setMax(float v);
    void setValue(float v);
    static constexpr WidgetKind kKind = WidgetKind::Slider;
    WidgetKind kind() const override { return kKind; }

  private:
    void clampValue();
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace platform
