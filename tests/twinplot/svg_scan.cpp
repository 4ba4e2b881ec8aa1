// A small scanner for twinplot's SVG text. It expects well-formed markup with double-quoted
// attributes, which is all twinplot writes.
#include "svg_scan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace twinplot_test {

namespace {

// Reads SVG text once from left to right into a flat list of elements, so that tests can query a
// picture without a tree. scan_svg keeps a stack of the open groups' attributes and folds them
// into each element inside, then select, text_element and polyline_points work on the finished
// list. Attribute values and text are decoded on the way in, so lookups compare plain characters.
// A lookup that fails reports a non-fatal test failure and returns a fallback value, which lets
// the calling test run on.
std::string decode_entities(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      decoded += text[i];
      continue;
    }
    const std::size_t end = text.find(';', i);
    const std::string_view entity = text.substr(i, end - i + 1);
    if (entity == "&amp;") decoded += '&';
    if (entity == "&lt;") decoded += '<';
    if (entity == "&gt;") decoded += '>';
    if (entity == "&quot;") decoded += '"';
    // Leaves i on the ';' for the loop's ++i to step over: in "a&lt;b" i goes from 1 to 4, then on
    // to 'b' at 5.
    i = end;
  }
  return decoded;
}

bool is_space(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

}  // namespace

// Compares whole words, so "twin" does not match a class "twins". Classes that scan_svg added from
// the groups count like the element's own.
bool SvgElement::has_class(std::string_view name) const {
  const auto it = attributes.find("class");
  if (it == attributes.end()) return false;
  std::istringstream words(it->second);
  std::string word;
  while (words >> word) {
    if (word == name) return true;
  }
  return false;
}

const std::string& SvgElement::attribute(const std::string& name) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string none;
  const auto it = attributes.find(name);
  if (it == attributes.end()) {
    ADD_FAILURE() << "<" << tag << "> has no attribute " << name;
    return none;
  }
  return it->second;
}

double SvgElement::number(const std::string& name) const {
  const std::string& valueText = attribute(name);
  char* end = nullptr;
  const double value = std::strtod(valueText.c_str(), &end);
  // strtod stops at the first character it cannot use: "12px" leaves end on 'p' and fails. Empty
  // text leaves end on the terminator, hence the separate test for it.
  EXPECT_TRUE(!valueText.empty() && *end == '\0') << name << "=\"" << valueText << "\" is not a number";
  return value;
}

std::vector<SvgElement> scan_svg(const std::string& svg) {
  std::vector<SvgElement> elements;
  std::vector<std::map<std::string, std::string>> groups;  // attributes of the open <g>s
  std::size_t at = 0;
  while ((at = svg.find('<', at)) != std::string::npos) {
    // Must come before the skip below, which passes over every closing tag, or a closed group
    // would go on lending its attributes.
    if (svg.compare(at, 4, "</g>") == 0 && !groups.empty()) groups.pop_back();
    if (svg.compare(at, 2, "</") == 0 || svg.compare(at, 2, "<?") == 0 ||
        svg.compare(at, 2, "<!") == 0) {
      at = svg.find('>', at);
      continue;
    }
    SvgElement element;
    std::size_t i = at + 1;
    while (i < svg.size() && !is_space(svg[i]) && svg[i] != '>' && svg[i] != '/') {
      element.tag += svg[i++];
    }
    bool self_closing = false;
    while (i < svg.size() && svg[i] != '>') {
      if (is_space(svg[i])) {
        ++i;
      } else if (svg[i] == '/') {
        self_closing = true;
        ++i;
      } else {
        const std::size_t equals = svg.find('=', i);
        const std::string name = svg.substr(i, equals - i);
        const std::size_t open = svg.find('"', equals);
        const std::size_t close = svg.find('"', open + 1);
        element.attributes[name] = decode_entities(svg.substr(open + 1, close - open - 1));
        // Going from quote to quote keeps a '/' or '>' inside a value from being read as the end
        // of the tag.
        i = close + 1;
      }
    }
    at = i;
    if (element.tag == "g" && !self_closing) {
      // Stored before any merging, so each level holds its own attributes alone and an outer class
      // is not added twice.
      groups.push_back(element.attributes);
      continue;
    }
    // What the element shows comes from its groups too: the nearest group's fill (SVG
    // inheritance) and the classes of every group around it.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
      for (const auto& [name, value] : *group) {
        if (name == "class") {
          // Leaves a leading blank if the element had no class; has_class splits on blanks and
          // does not notice.
          element.attributes["class"] += " " + value;
        } else {
          // emplace keeps a value already there. The walk runs from the innermost group outwards,
          // so the element's own value wins, then the nearest group's.
          element.attributes.emplace(name, value);
        }
      }
    }
    if (!self_closing && element.tag == "text") {
      const std::size_t end = svg.find('<', at + 1);
      element.text = decode_entities(svg.substr(at + 1, end - at - 1));
    }
    elements.push_back(std::move(element));
  }
  return elements;
}

std::vector<SvgElement> select(const std::vector<SvgElement>& elements, std::string_view tag,
                               std::initializer_list<std::string_view> classes) {
  std::vector<SvgElement> chosen;
  for (const SvgElement& element : elements) {
    if (element.tag != tag) continue;
    bool all = true;
    // With no class names all stays true, and the tag alone decides.
    for (std::string_view name : classes) all = all && element.has_class(name);
    if (all) chosen.push_back(element);
  }
  return chosen;
}

SvgElement text_element(const std::vector<SvgElement>& elements, std::string_view text) {
  std::vector<SvgElement> found;
  for (const SvgElement& element : elements) {
    if (element.tag == "text" && element.text == text) found.push_back(element);
  }
  EXPECT_EQ(found.size(), 1u) << "text \"" << text << "\"";
  // None found gives an empty element, several give the first in document order.
  return found.empty() ? SvgElement{} : found.front();
}

std::vector<std::pair<double, double>> polyline_points(const SvgElement& polyline) {
  std::vector<std::pair<double, double>> points;
  std::istringstream in(polyline.attribute("points"));
  std::string pair;
  while (in >> pair) {
    const std::size_t comma = pair.find(',');
    points.emplace_back(std::strtod(pair.substr(0, comma).c_str(), nullptr),
                        std::strtod(pair.substr(comma + 1).c_str(), nullptr));
  }
  return points;
}

}  // namespace twinplot_test
