// A small scanner for the SVG text that twinplot writes: every element but <g> with its own
// attributes, those it takes from its groups, and for <text> its content.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace twinplot_test {

struct SvgElement {
  std::string tag;
  std::map<std::string, std::string> attributes;
  std::string text;  // content of a <text> element, entities decoded

  bool has_class(std::string_view name) const;  // one of the blank-separated class names
  const std::string& attribute(const std::string& name) const;  // fails the test if absent
  double number(const std::string& name) const;                 // the attribute as a number
};

std::vector<SvgElement> scan_svg(const std::string& svg);

// The elements of the given tag that carry every one of the class names.
std::vector<SvgElement> select(const std::vector<SvgElement>& elements, std::string_view tag,
                               std::initializer_list<std::string_view> classes = {});

// The <text> element whose content is exactly text; fails the test unless there is one.
SvgElement text_element(const std::vector<SvgElement>& elements, std::string_view text);

// The points of a polyline's "points" attribute, as (x, y) pairs.
std::vector<std::pair<double, double>> polyline_points(const SvgElement& polyline);

}  // namespace twinplot_test
