// A hand-written SVG document: elements appended one per line, numbers in fixed notation
// with two decimals in the C locale, so the same input gives the same text byte for byte.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace twinplot {

// Fixed notation with the given decimals, independent of the locale; "-0.00" becomes "0.00".
std::string svg_number(double value, int decimals = 2);

// &, <, > and " written as entities, for text content and attribute values alike.
std::string escape_xml(std::string_view text);

struct Attribute {
  Attribute(std::string_view attribute_name, std::string attribute_value);
  Attribute(std::string_view attribute_name, const char* attribute_value);
  Attribute(std::string_view attribute_name, double number);
  Attribute(std::string_view attribute_name, int number);

  std::string_view name;
  std::string value;
};

class SvgDocument {
 public:
  // A white page of width x height pixels, the user unit being one pixel.
  SvgDocument(int width, int height);

  // <tag a="v" .../>
  void element(std::string_view tag, std::initializer_list<Attribute> attributes);
  // <line class="..." x1=".." y1=".." x2=".." y2=".." stroke=".."/>
  void line(std::string_view css_class, double x1, double y1, double x2, double y2,
            std::string_view stroke);
  // <text a="v" ...>content</text>
  void text(std::string_view content, std::initializer_list<Attribute> attributes);
  // <g a="v" ...> ... </g>
  void begin_group(std::initializer_list<Attribute> attributes);
  void end_group();

  // The finished document; closes open groups and the root element.
  std::string finish();

 private:
  void start_line();
  void put_attributes(std::initializer_list<Attribute> attributes);

  std::string text_;
  int depth_ = 1;
};

}  // namespace twinplot
