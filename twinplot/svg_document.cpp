// A hand-written SVG document. std::to_chars gives the shortest correctly rounded fixed
// rendering without consulting the locale.
#include "twinplot/svg_document.h"

#include <charconv>
#include <cmath>

namespace twinplot {

// Builds SVG text by appending to one string, with floating-point attributes going through
// svg_number and text content and attribute values through escape_xml. The SvgDocument constructor
// writes the root tag and a white background first, so later elements are painted over it.
// Elements are indented by depth_, which only begin_group and end_group change. finish closes what
// is still open and gives the string away, so it has to be the last call on a document.
std::string svg_number(double value, int decimals) {
  if (!std::isfinite(value)) value = 0.0;  // never reached by the pictures; keeps SVG valid
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // to_chars writes no terminating zero, so result.ptr marks the end of the text.
  std::string text(buffer, result.ptr);
  // Drops the sign only when nothing but zeros follows: -0.001 rounds to -0.00 and becomes 0.00,
  // while -0.01 keeps its minus.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// A single pass, so the & of an entity written here is not escaped again, but input that already
// holds entities is. The apostrophe can stay as it is because put_attributes quotes values with
// double quotes.
std::string escape_xml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The name is kept as a view, so its characters must outlive the Attribute; the value is owned.
Attribute::Attribute(std::string_view attribute_name, std::string attribute_value)
    : name(attribute_name), value(std::move(attribute_value)) {}
Attribute::Attribute(std::string_view attribute_name, const char* attribute_value)
    : name(attribute_name), value(attribute_value) {}
Attribute::Attribute(std::string_view attribute_name, double number)
    : name(attribute_name), value(svg_number(number)) {}
// Writes a whole number without decimals. Without this overload a literal 0 would be ambiguous
// between double and const char*.
Attribute::Attribute(std::string_view attribute_name, int number)
    : name(attribute_name), value(std::to_string(number)) {}

SvgDocument::SvgDocument(int width, int height) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h +
           "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"13\">\n";
  element("rect", {{"x", 0}, {"y", 0}, {"width", width}, {"height", height}, {"fill", "#ffffff"}});
}

// Two spaces a level; the root counts as level 1, so its direct children are indented by two.
void SvgDocument::start_line() {
  text_.append(static_cast<std::size_t>(2 * depth_), ' ');
}

void SvgDocument::put_attributes(std::initializer_list<Attribute> attributes) {
  for (const Attribute& attribute : attributes) {
    text_ += ' ';
    text_ += attribute.name;
    text_ += "=\"";
    text_ += escape_xml(attribute.value);
    text_ += '"';
  }
}

void SvgDocument::element(std::string_view tag, std::initializer_list<Attribute> attributes) {
  start_line();
  text_ += '<';
  text_ += tag;
  put_attributes(attributes);
  text_ += "/>\n";
}

void SvgDocument::line(std::string_view css_class, double x1, double y1, double x2, double y2,
                       std::string_view stroke) {
  element("line", {{"class", std::string(css_class)},
                   {"x1", x1},
                   {"y1", y1},
                   {"x2", x2},
                   {"y2", y2},
                   {"stroke", std::string(stroke)}});
}

void SvgDocument::text(std::string_view content, std::initializer_list<Attribute> attributes) {
  start_line();
  text_ += "<text";
  put_attributes(attributes);
  text_ += '>';
  text_ += escape_xml(content);
  text_ += "</text>\n";
}

void SvgDocument::begin_group(std::initializer_list<Attribute> attributes) {
  start_line();
  text_ += "<g";
  put_attributes(attributes);
  text_ += ">\n";
  ++depth_;
}

void SvgDocument::end_group() {
  // Level 1 is the root, which only finish closes, so an end_group without a matching begin_group
  // does nothing.
  if (depth_ <= 1) return;
  // Lowered before the indent is written, so that the closing tag lines up with its opening one.
  --depth_;
  start_line();
  text_ += "</g>\n";
}

std::string SvgDocument::finish() {
  while (depth_ > 1) end_group();
  text_ += "</svg>\n";
  // text_ is a member, so a plain return would copy it; after the move its content is unspecified.
  return std::move(text_);
}

}  // namespace twinplot
