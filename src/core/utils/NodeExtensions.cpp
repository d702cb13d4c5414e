/*
 * Implements static helpers for text parsing, duration and number texts, node searches, transform
 * and colour setters, random values and debug shapes. The parsers take a fallback and return it
 * for unusable input, and the other helpers build on them: Format2IntString goes through ToFloat,
 * ToColor through ToColorHex. Translated texts come from LanguageManager, where the Chinese format
 * itself is the id. Random values draw from the platform's shared generator, so each call advances
 * it for other users too. The drawing functions only append to two process-wide lists, which keep
 * growing until the overlay empties them.
 */
#include "core/utils/NodeExtensions.h"
#include "core/utils/Countdown.h"
#include "core/utils/TextFormat.h"
#include "engine/canvas/Image.h"
#include "sdk/tools/Tools.h"

#include "engine/animation/Animator.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <regex>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/localization/LanguageManager.h"
#include "core/utils/NumberText.h"
#include "engine/canvas/Graphic.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace chalk {

// Lets the header's templates log without using spdlog there. Passing the text as an argument
// keeps braces in it from being read as format fields.
void LogExtensionError(const std::string& text) { spdlog::error("{}", text); }

// Gives 0 to count - 1. A count of 0 returns early because the remainder by zero is undefined, and
// that case draws nothing from the generator.
uint32_t NodeExtensions::RandomBelow(uint32_t count) {
  if (count == 0) return 0;
  return platform::Platform::GetRandom().Next32() % count;
}

int NodeExtensions::ToInt(const std::string& fromInt, int defaultValue) {
  if (fromInt.empty()) return defaultValue;
  std::string text = fromInt;
  size_t first = text.find('.');
  // Only a single point marks a fraction to cut, so "12.5" becomes "12", while "1.2.3" goes to the
  // reader whole.
  if (first != std::string::npos && text.find('.', first + 1) == std::string::npos)
    text = text.substr(0, first);
  auto value = ReadWholeInteger(text);
  // The range is checked on the wide value, since after the cast an oversized number could no
  // longer be told from a valid one.
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
    return defaultValue;
  return static_cast<int>(*value);
}

// Unlike ToInt, this cuts no fraction off: the text goes to the reader as it is.
int64_t NodeExtensions::ToLong(const std::string& text, int64_t defaultValue) {
  if (text.empty()) return defaultValue;
  auto value = ReadWholeInteger(text);
  return value ? *value : defaultValue;
}

// Blanks at the ends and commas are dropped before the check, so " 1,234.5 " gives 1234.5. The
// commas' positions are not checked: "1,2" gives 12.
float NodeExtensions::ToFloat(const std::string& fromFloat, float defaultValue) {
  if (fromFloat.empty()) return defaultValue;
  std::string text = TrimBlanks(fromFloat);
  // Thousands separators go; what is left must be a plain or exponent number.
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  // The pattern decides what counts as a number, because strtof alone would also take "inf",
  // "nan", hexadecimal and a number followed by other text. "5." and ".5" pass, a lone "." does
  // not. Being static, it is compiled once.
  static const std::regex number("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$");
  if (!std::regex_match(text, number)) return defaultValue;
  return std::strtof(text.c_str(), nullptr);
}

// The result starts one character after the start of the last match: "a/b.png" with "." gives
// "png". No match, an empty value or nothing behind the match gives an empty text.
std::string NodeExtensions::GetLastSuffix(const std::string& str, const std::string& value) {
  size_t last = str.rfind(value);
  if (last == std::string::npos || value.empty()) return "";
  size_t start = last + 1;
  if (start >= str.size()) return "";
  return str.substr(start);
}

// The separator is a regular expression, so a literal "." or "|" must be escaped by the caller,
// and an invalid pattern throws std::regex_error.
std::vector<std::string> NodeExtensions::Split_Regex(const std::string& target, const std::string& value) {
  std::vector<std::string> parts;
  std::regex pattern(value);
  // Index -1 selects the text between the matches. With "," as pattern, ",a," gives an empty text
  // and "a": a leading empty part is kept, a trailing one is not.
  std::sregex_token_iterator it(target.begin(), target.end(), pattern, -1), end;
  for (; it != end; ++it) parts.push_back(*it);
  return parts;
}

// Shows the largest unit that isn't zero and the one below it, dropping the rest without rounding:
// 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, and read "1天1时".
std::string NodeExtensions::_ToDayHourMin(int64_t s) {
  int64_t days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60, seconds = s % 60;
  // The formats are text ids: Chinese as it stands, English from its row.
  auto text = [](const char* format, int64_t a, int64_t b) {
    return FormatWith(LanguageManager::Instance().GetText(format), std::to_string(a), std::to_string(b));
  };
  if (days > 0) return text("{0}天{1}时", days, hours);
  if (hours > 0) return text("{0}时{1}分", hours, minutes);
  if (minutes > 0) return text("{0}分{1}秒", minutes, seconds);
  // Reached below one minute, and for negative input, whose units are all zero or less; the whole
  // of s is printed, so -90 stays -90.
  return FormatWith(LanguageManager::Instance().GetText("{0}秒"), std::to_string(s));
}

// Minutes don't roll over into hours: 3725 gives "62:05". The callers above an hour use
// HoursMinutes instead.
std::string NodeExtensions::_ToMinSecond(int64_t s) { return fmt::format("{:02}:{:02}", s / 60, s % 60); }

namespace {
// Hours aren't split into days, so 90000 seconds show 25 hours and 0 minutes.
std::string HoursMinutes(int64_t s) {
  return FormatWith(LanguageManager::Instance().GetText("{0}时{1}分"), std::to_string(s / 3600),
                    std::to_string(s % 3600 / 60));
}
}  // namespace

// The clamp to 0 sits here because _ToMinSecond would print a minus sign for negative input.
std::string CountdownText(int64_t s) {
  return s < 3600 ? NodeExtensions::_ToMinSecond(std::max<int64_t>(s, 0)) : HoursMinutes(s);
}

std::string RecoverCountdownText(int64_t s) {
  if (s <= 0) return "";
  auto& language = LanguageManager::Instance();
  if (s >= 3600) return FormatWith(language.GetText("{0}后+1"), HoursMinutes(s));
  // Under an hour the text id takes minutes and seconds as separate arguments, already padded: 299
  // gives "04" and "59".
  return FormatWith(language.GetText("{0}:{1}后+1"), fmt::format("{:02}", s / 60),
                    fmt::format("{:02}", s % 60));
}

std::string NodeExtensions::_ToStringN0(int64_t value) {
  // The smallest int64_t has no positive counterpart, so negating it directly would overflow.
  // Adding 1 first, negating, then adding 1 back as unsigned gives the right magnitude.
  uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  int count = 0;
  for (size_t i = digits.size(); i-- > 0;) {
    out.insert(out.begin(), digits[i]);
    // Digits are placed from the right, with a comma after each third one. The test on i prevents
    // a leading comma: 123456 gives "123,456", not ",123,456".
    if (++count % 3 == 0 && i > 0) out.insert(out.begin(), ',');
  }
  return value < 0 ? "-" + out : out;
}

// Searches level by level from the node itself, so of several equal names the one nearest the root
// wins. Null when nothing matches or the node is null.
Node* NodeExtensions::FindChild_ByName(Node* node, const std::string& name) {
  std::function<Node*(Node*, std::string)> match = [](Node* n, const std::string& wanted) {
    return n->Name() == wanted ? n : nullptr;
  };
  return BFSVisit<Node*, std::string>(node, match, name, nullptr);
}

Node* NodeExtensions::FindChild_ByTag(Node* node, const std::string& tag) {
  std::function<Node*(Node*, std::string)> match = [](Node* n, const std::string& wanted) {
    return n->Tag() == wanted ? n : nullptr;
  };
  return BFSVisit<Node*, std::string>(node, match, tag, nullptr);
}

// Depth first with the start node included: a whole branch is searched before the next sibling, so
// with duplicate names the result can differ from FindChild_ByName.
Node* NodeExtensions::FindChildNodeByName(Node* parent, const std::string& name) {
  if (!parent) return nullptr;
  if (parent->Name() == name) return parent;
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (Node* found = FindChildNodeByName(parent->Child(i), name)) return found;
  return nullptr;
}

// Depth first like FindChildNodeByName, but the start node itself is never a match.
Node* NodeExtensions::GetChildByName(Node* node, const std::string& name, bool recursive,
                                     bool includeInactive) {
  (void)recursive;  // the search always goes down
  if (!node) return nullptr;
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    if (!node->ActiveSelf() && !includeInactive) continue;
    Node* child = node->Child(i);
    if (child->Name() == name) return child;
    if (Node* found = GetChildByName(child, name, recursive, true)) return found;
  }
  return nullptr;
}

// A null exclude spares no child.
void NodeExtensions::RemoveAllChild(Node* node, Node* exclude, bool isImmediate) {
  if (!node) return;
  // Going from the last index down keeps the indices still to come valid even if a child leaves
  // the list.
  for (size_t i = node->ChildCount(); i-- > 0;) {
    Node* child = node->Child(i);
    if (child == exclude) continue;
    child->Destroy();
  }
  if (isImmediate && node->GetScene()) node->GetScene()->FlushDestroyed();
}

void NodeExtensions::InitTransformLocal(Node* node) {
  node->SetLocalPosition({0, 0});
  node->SetLocalScale(1);
  node->SetLocalRotation(0);
}

// Tolerates null and leaves the rotation alone, in contrast to InitTransformLocal.
void NodeExtensions::Reset(Node* node) {
  if (!node) return;
  node->SetLocalPosition({0, 0});
  node->SetLocalScale(1);
}

// This setter and its siblings for one axis read the position, replace one coordinate and write
// both back. Apart from SetAnchoredPositionZero, they need a node that isn't null.
void NodeExtensions::SetPositionX(Node* node, float value) {
  glm::vec2 p = node->WorldPosition();
  node->SetWorldPosition({value, p.y});
}
void NodeExtensions::SetPositionY(Node* node, float value) {
  glm::vec2 p = node->WorldPosition();
  node->SetWorldPosition({p.x, value});
}
void NodeExtensions::SetLocalPositionX(Node* node, float value) {
  glm::vec2 p = node->LocalPosition();
  node->SetLocalPosition({value, p.y});
}
void NodeExtensions::SetLocalPositionY(Node* node, float value) {
  glm::vec2 p = node->LocalPosition();
  node->SetLocalPosition({p.x, value});
}
void NodeExtensions::SetAnchoredPositionX(Node* node, float value) {
  glm::vec2 p = node->AnchoredPosition();
  node->SetAnchoredPosition({value, p.y});
}
void NodeExtensions::SetAnchoredPositionY(Node* node, float value) {
  glm::vec2 p = node->AnchoredPosition();
  node->SetAnchoredPosition({p.x, value});
}
void NodeExtensions::SetAnchoredPositionZero(Node* node) {
  if (node) node->SetAnchoredPosition({0, 0});
}
void NodeExtensions::SetPositionZ(Node* node, float value) {
  // Turns a world depth into a local one by subtracting the parent's: 5 under a parent at 2 is
  // stored as 3. Without a parent the two are equal.
  node->SetLocalZ(value - (node->Parent() ? node->Parent()->WorldZ() : 0.0f));
}
void NodeExtensions::SetLocalPositionZ(Node* node, float value) { node->SetLocalZ(value); }

void NodeExtensions::PlayLastFrame(Animator* animation) {
  if (!animation) return;
  animation->SetSpeed(1);
  // Without a named default state the first state is used; with no states at all the empty name is
  // passed on.
  const std::string& state = animation->defaultState.empty() && !animation->states.empty()
                                 ? animation->states.front().name
                                 : animation->defaultState;
  animation->Play(state, 1.0f);
}

glm::vec3 NodeExtensions::GetPositionZ_Zero(Node* node) {
  glm::vec2 p = node->WorldPosition();
  return {p.x, p.y, 0};
}

Node* NodeExtensions::SetActiveTry(Node* node, bool active) {
  // Both flags are compared, so asking for true under an inactive parent calls SetActive even when
  // the node's own flag is already set. The node is returned in every case, null included.
  if (node && (node->ActiveSelf() != active || node->ActiveInHierarchy() != active)) node->SetActive(active);
  return node;
}

// Takes 0 to 255 and clamps before scaling, so 300 gives 1 and -5 gives 0.
void NodeExtensions::SetAlpha(Graphic* graphic, int alpha) {
  if (graphic) graphic->SetAlpha(std::clamp(alpha, 0, 255) / 255.0f);
}
void NodeExtensions::SetColor(Graphic* graphic, float r, float g, float b, float a) {
  if (graphic) graphic->SetColor({r, g, b, a});
}
void NodeExtensions::SetColor255(Graphic* graphic, int r, int g, int b, int a) {
  if (graphic) graphic->SetColor(L_SDK::Tools::GetColor255(r, g, b, a));
}

// The three channels are 1, 200/255 and a random value between these two, in random order. The
// colour is returned even without an image.
Color NodeExtensions::SetRandomColor(Image* image) {
  std::vector<float> channels;
  float values[3] = {1.0f, 1.0f, 200.0f / 255.0f};
  // RandomBelow(10001) gives 0 to 10000, so both ends of the range can occur.
  values[0] = 200.0f / 255.0f + (55.0f / 255.0f) * static_cast<float>(RandomBelow(10001)) / 10000.0f;
  // Each value goes to a random place among those already there: 1, then 2, then 3 choices, which
  // reaches all 6 orders.
  for (float value : values)
    channels.insert(channels.begin() + RandomBelow(static_cast<uint32_t>(channels.size() + 1)), value);
  Color color{channels[0], channels[1], channels[2], 1};
  if (image) image->SetColor(color);
  return color;
}

void NodeExtensions::LogCloneFailure(const std::string& why) { spdlog::error("Clone 失败 {}", why); }
// Text that can't be read as a colour gives white, so callers need no error handling.
Color NodeExtensions::ToColorHex(const std::string& hex) {
  return Color::FromHex(hex).value_or(Color::White());
}
void NodeExtensions::SetColorHex(Graphic* graphic, const std::string& hex) {
  if (graphic) graphic->SetColor(ToColorHex(hex));
}

int64_t NodeExtensions::ToRandomValue(const std::vector<int64_t>* values) {
  if (!values || values->size() != 2) {
    spdlog::error("[LSDK] ===数组长度不够或者为空");
    return 0;
  }
  double low = static_cast<double>((*values)[0]);
  // The added 1 makes the upper value reachable after rounding down: for 1 and 3 the range is 1 up
  // to but not including 4, and 3.97 gives 3.
  double high = static_cast<double>((*values)[1]) + 1;
  double unit = platform::Platform::GetRandom().Next32() / 4294967296.0;  // [0, 1)
  return static_cast<int64_t>(std::floor(low + (high - low) * unit));
}

int64_t NodeExtensions::ToRandomValue(const std::vector<std::string>* values) {
  // The cast picks the integer overload, so the wrong count is logged and answered with 0 in one
  // place.
  if (!values || values->size() != 2) return ToRandomValue(static_cast<const std::vector<int64_t>*>(nullptr));
  std::vector<int64_t> numbers{ToLong((*values)[0], 0), ToLong((*values)[1], 0)};
  return ToRandomValue(&numbers);
}

ExtendMethod::WorldRectangle ExtendMethod::WorldRect(Node* node) {
  glm::vec2 size = node->Size();
  glm::vec2 scale = node->LocalScale();
  // The size is local, so the scales of all ancestors are multiplied in: width 100 at scale 0.5
  // under a parent at scale 2 is 100 in the world. A mirrored node gets a negative width or
  // height.
  for (Node* up = node->Parent(); up; up = up->Parent()) scale *= up->LocalScale();
  glm::vec2 p = node->WorldPosition();
  float width = size.x * scale.x, height = size.y * scale.y;
  return {p.x - width * 0.5f, p.y - height * 0.5f, width, height};
}

bool ExtendMethod::Overlaps(Node* a, Node* b) { return Overlaps(a, b, false); }

// With allowInverse, rectangles of negative size from mirrored nodes are first rewritten with the
// same edges and a positive size.
bool ExtendMethod::Overlaps(Node* a, Node* b, bool allowInverse) {
  WorldRectangle ra = WorldRect(a), rb = WorldRect(b);
  if (allowInverse) {
    for (WorldRectangle* r : {&ra, &rb}) {
      if (r->width < 0) {
        // The origin must move before the sign flips: x 10 with width -4 becomes x 6 with width 4.
        r->x += r->width;
        r->width = -r->width;
      }
      if (r->height < 0) {
        r->y += r->height;
        r->height = -r->height;
      }
    }
  }
  return rb.xMax() > ra.xMin() && rb.xMin() < ra.xMax() && rb.yMax() > ra.yMin() && rb.yMin() < ra.yMax();
}

std::string ExtendMethod::Format2IntString(const std::string& fString, const std::string* defaultValue) {
  // NaN can serve as the mark for failure because ToFloat's pattern never accepts a text that
  // parses to it. Otherwise the fraction is cut towards zero: "-3.9" gives "-3".
  float value = NodeExtensions::ToFloat(fString, std::numeric_limits<float>::quiet_NaN());
  if (!std::isnan(value)) return fmt::format("{}", static_cast<int64_t>(std::trunc(value)));
  if (defaultValue) return *defaultValue;
  spdlog::error("Convert String Error:{}", fString);
  return fString;
}

// The leading "#" is optional. The check for empty text must come before text[0] is read.
Color ExtendMethod::ToColor(const std::string& text) {
  if (text.empty()) return Color::White();
  return NodeExtensions::ToColorHex(text[0] == '#' ? text : "#" + text);
}

// Picks from the upright box around the four corners, so for a rotated node the point can lie
// outside the node's own shape.
glm::vec2 ExtendMethod::GetRandomWorldPoint(Node* node) {
  auto corners = node->WorldCorners();
  float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  float bottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  float top = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  auto& random = platform::Platform::GetRandom();
  float u = random.Next32() / 4294967295.0f, v = random.Next32() / 4294967295.0f;
  return {left + (right - left) * u, bottom + (top - bottom) * v};
}

void ExtendMethod::ForeachChild(Node* parent, const std::function<void(Node*)>& action) {
  if (!parent || !action) return;
  std::vector<Node*> children;
  // The children are copied first, so the action may add, remove or reorder them without
  // disturbing the loop. Those still to be visited must stay alive.
  for (size_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->Child(i));
  for (Node* child : children) action(child);
}

// Passes each visited descendant to the predicate, but not the parent itself. A true result ends
// the loop over that node's siblings, not the whole walk.
void ExtendMethod::ForeachAllSub(Node* parent, const std::function<bool(Node*)>& predicate) {
  if (!parent) {
    spdlog::error("ForeachAllSub-NoParent");
    return;
  }
  if (!predicate) {
    spdlog::error("ForeachAllSub-NoSetter");
    return;
  }
  if (parent->ChildCount() == 0) {
    spdlog::error("ForeachAllSub-NoChild");
    return;
  }
  std::vector<Node*> stack{parent};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < node->ChildCount(); ++i) {
      Node* child = node->Child(i);
      // The child is stacked before the predicate runs, so its subtree is walked even when it
      // returns true. With children A, B, C and true at B, C and its subtree are skipped, then B's
      // children follow, then A's.
      stack.push_back(child);
      if (predicate(child)) break;
    }
  }
}

std::string ExtendMethod::ToLanguage(const std::string& id) {
  return LanguageManager::Instance().GetText(id);
}
std::string ExtendMethod::ToLanguageChinese(const std::string& id) {
  return LanguageManager::Instance().GetText(id, MultiLanguageType::Chinese);
}
std::string ExtendMethod::ToLanguageEnglish(const std::string& id) {
  return LanguageManager::Instance().GetText(id, MultiLanguageType::English);
}
void ExtendMethod::LogNullDic() { spdlog::error("Null Dic Error"); }

std::vector<GL_Helper::Segment>& GL_Helper::Segments() {
  // Created at first use and never deleted, so the reference stays valid during static
  // initialisation and shutdown.
  static auto* segments = new std::vector<Segment>();  // the overlay empties it each frame
  return *segments;
}
std::vector<GL_Helper::Triangle>& GL_Helper::Triangles() {
  static auto* triangles = new std::vector<Triangle>();
  return *triangles;
}

Material GL_Helper::GetDefaultMaterial() {
  Material material;
  material.shader = "UI/Default";
  material.hideAndDontSave = true;
  material.settings = {{"_SrcBlend", 5.0f}, {"_DstBlend", 10.0f}, {"_Cull", 0.0f}, {"_ZWrite", 0.0f}};
  return material;
}

void GL_Helper::DrawLine(glm::vec2 start, glm::vec2 end, const Color& color, PointMode mode,
                         glm::vec2 screenSize) {
  if (mode == PointMode::ScreenPoint) {
    start = ScreenToGLPoint(start, screenSize);
    end = ScreenToGLPoint(end, screenSize);
  }
  Segments().push_back({start, end, color});
}

// Converts screen points in the caller's own vector, which holds drawing-space points afterwards;
// passing it again as screen points would scale it twice.
void GL_Helper::DrawLines(std::vector<glm::vec2>* points, const Color& color, PointMode mode,
                          glm::vec2 screenSize) {
  if (!points || points->empty()) return;
  if (mode == PointMode::ScreenPoint)
    for (auto& p : *points) p = ScreenToGLPoint(p, screenSize);
  // Points are taken in pairs as separate lines, not as a connected path: 5 points give 2 segments
  // and the last is ignored.
  for (size_t i = 0; i + 1 < points->size(); i += 2)
    Segments().push_back({(*points)[i], (*points)[i + 1], color});
}

// Like DrawLines, this overwrites the caller's points when they are screen points.
void GL_Helper::DrawPolygon(std::vector<glm::vec2>* points, const Color& fill, const Color& line,
                            PointMode mode, glm::vec2 screenSize) {
  if (!points || points->empty()) return;
  if (mode == PointMode::ScreenPoint)
    for (auto& p : *points) p = ScreenToGLPoint(p, screenSize);
  const auto& p = *points;
  // Fans out from the first point, which fills convex outlines properly: 5 points give 3
  // triangles. Writing i + 2 < size rather than subtracting avoids unsigned wrap-around below 2
  // points.
  for (size_t i = 0; i + 2 < p.size(); ++i) Triangles().push_back({p[0], p[i + 1], p[i + 2], fill});
  // The remainder joins the last point back to the first and closes the outline.
  for (size_t i = 0; i < p.size(); ++i) Segments().push_back({p[i], p[(i + 1) % p.size()], line});
}

// The unnamed last parameter has no effect; how long the lines show depends on when the list is
// emptied. The coordinates are stored without conversion.
void DebugTools::DebugDrawRect2D(const ExtendMethod::WorldRectangle& rect, const Color& color, float) {
  glm::vec2 a{rect.xMin(), rect.yMin()}, b{rect.xMax(), rect.yMin()}, c{rect.xMax(), rect.yMax()},
      d{rect.xMin(), rect.yMax()};
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}})
    GL_Helper::Segments().push_back({from, to, color});
}

void DebugTools::DebugDraw2DPoint(glm::vec2 point, const Color& color, float) {
  // Each 30-degree step adds one chord of a circle with radius 0.1 around the point, and the last
  // runs from 330 to 360 degrees, back to the start.
  for (int degrees = 0; degrees < 360; degrees += 30) {
    double a0 = degrees * 3.141592653589793 / 180, a1 = (degrees + 30) * 3.141592653589793 / 180;
    glm::vec2 from = point + 0.1f * glm::vec2(std::cos(a0), std::sin(a0));
    glm::vec2 to = point + 0.1f * glm::vec2(std::cos(a1), std::sin(a1));
    GL_Helper::Segments().push_back({from, to, color});
  }
}

void DebugTools::Log(const std::string& info) {
  if (Enable) spdlog::info("{}", info);
}
void DebugTools::LogError(const std::string& info) {
  if (Enable) spdlog::error("{}", info);
}
void DebugTools::LogNormal(const std::string& info, const Color& color) {
  std::string hex = color.ToHex();
  if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
  // Six digits lack alpha, so full opacity is appended: "336633" becomes "336633ff". Output goes
  // through Log and so obeys Enable.
  if (hex.size() == 6) hex += "ff";
  Log(fmt::format("<Color=#{}>{}</Color>", hex, info));
}

}  // namespace chalk
