/*
 * Supplies the CSS that each page starts from, as one constant string in the program. The
 * PagePainter constructor loads it into its litehtml context as the master sheet, so a page's own
 * rules are applied on top of it. The caller gets a pointer to a string literal, which lives as
 * long as the program and must not be freed.
 */
#include "platform/web/page_painter.hpp"

namespace platform {

// What a page looks like before its own style: block elements, headings, lists, tables, links.
// Hidden elements (scripts among them) take no room and are never drawn.
const char* defaultPageStyle() {
    // Everything between the raw string delimiters is handed over as CSS, so a C++ comment placed
    // inside would become part of the sheet. Lengths in em follow the element's own font size:
    // with the body at 16px, h1 comes to 32px, and its 0.67em margins to about 21px, not 11px. The
    // rule for nested ul must keep its two-part selector, which outranks the plain ul rule and
    // takes away the inner list's margins.
    return R"css(
html { display: block; background-color: #ffffff; }
head, script, style, link, meta, title, noscript, template, iframe, object, embed, base { display: none; }
body { display: block; margin: 8px; color: #222222; font-family: sans-serif; font-size: 16px; line-height: 1.3; }
p, div, section, article, header, footer, nav, main, aside, figure, figcaption, address, blockquote,
form, fieldset, details, summary, center, hr, pre, dl, dt, dd, ul, ol, h1, h2, h3, h4, h5, h6 { display: block; }
p, blockquote, figure, dl, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
center { text-align: center; }
h1 { font-size: 2em; font-weight: bold; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; font-weight: bold; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; font-weight: bold; margin-top: 1em; margin-bottom: 1em; }
h4 { font-weight: bold; margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; font-weight: bold; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; font-weight: bold; margin-top: 2.33em; margin-bottom: 2.33em; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; }
a { color: #1a55c0; text-decoration: underline; }
ul, ol { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
hr { border-top: 1px solid #999999; margin-top: 0.5em; margin-bottom: 0.5em; }
img { display: inline-block; }
br { display: block; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
caption { display: table-caption; text-align: center; }
input, button, select, textarea { display: inline-block; }
)css";
}

}  // namespace platform
