/*
 * Checks the two clipboard forms of a block of a sheet: RenderHtml turns a cell area into an HTML
 * table carrying column widths, row heights, merges, fill, alignment and borders, and
 * RenderPlainText turns the same area into tab-separated rows. Every test builds the same 3 x 3
 * sheet through SheetBuilder, takes its document and renders a chosen area of it, so the expected
 * strings all follow from SmallSheet.
 */
#include "export/sheetrender.h"

#include "export/sheetwriter.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

// A 3 x 3 block: A1:B2 merged with a header look (grey, centred, thick top, thin elsewhere),
// a text with HTML's special characters, and a text that needs quoting as plain text.
SheetDocument SmallSheet() {
  SheetBuilder sheet;
  // The widths come out as 53 and 76 whole pixels in the HTML (7 * 6.86 + 5 = 53.02, 7 * 10.14 + 5
  // = 75.98), and the third column, left unset, as 64.
  sheet.SetColumnWidth(1, 6.86);
  sheet.SetColumnWidth(2, 10.14);
  sheet.SetRowHeight(1, 25.5);
  const CellArea header{1, 1, 2, 2};
  sheet.SetFill(header, 0xC0C0C0);
  sheet.SetAlignment(header, HorizontalAlignment::Center, VerticalAlignment::Center);
  sheet.SetBorders(header, Edges::All(), kThinLine);
  // Set after the thin box, so only the top edge of A1:B1 turns thick and the block shows it as
  // 3px.
  sheet.SetBorders({1, 1, 1, 2}, CellEdge::Top, kThickLine);
  sheet.SetText(1, 1, "ППМ");
  sheet.Merge(header);
  // Its special characters come out as entities in the HTML, and the quote marks force quoting,
  // with doubled quotes, in plain text.
  sheet.SetText(1, 3, "<a & \"b\">");
  sheet.SetText(3, 1, "tab\there");
  sheet.SetText(3, 3, "x");
  return std::move(sheet).TakeDocument();
}

TEST(ClipboardForms, HtmlIsATableWithMergesLinesFillAndWidths) {
  const std::string html = RenderHtml(SmallSheet(), {1, 1, 3, 3});
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(
      html.find(
          "<colgroup><col width=\"53\" style=\"width:53px\"><col width=\"76\" style=\"width:76px\">"
          "<col width=\"64\" style=\"width:64px\"></colgroup>"),
      std::string::npos)
      << html;
  // B1 and A2:B2 are covered by the merged block, so row 1 has just the block's cell and C1.
  EXPECT_NE(
      html.find("<tr style=\"height:25.5pt\"><td rowspan=\"2\" colspan=\"2\" align=\"center\" "
                "valign=\"middle\" bgcolor=\"#C0C0C0\" style=\"border-top:3px solid "
                "#000;border-right:1px "
                "solid #000;border-bottom:1px solid #000;border-left:1px solid #000\">ППМ</td>"
                "<td valign=\"bottom\">&lt;a &amp; &quot;b&quot;&gt;</td></tr>"),
      std::string::npos)
      << html;
  // Row 2: the merged block covers A2:B2.
  EXPECT_NE(html.find("<tr><td valign=\"bottom\"></td></tr>"), std::string::npos);
}

TEST(ClipboardForms, HtmlCutsAMergedBlockToTheCopiedBlock) {
  // The copied area starts at B2, inside A1:B2, so the block shrinks to that one cell: it keeps
  // the fill and alignment, its four thin sides merge into one border, and it carries no span.
  const std::string html = RenderHtml(SmallSheet(), {2, 2, 3, 3});
  EXPECT_NE(
      html.find(
          "<tr><td align=\"center\" valign=\"middle\" bgcolor=\"#C0C0C0\" style=\"border:1px solid "
          "#000\"></td><td valign=\"bottom\"></td></tr>"),
      std::string::npos)
      << html;
  EXPECT_EQ(html.find("rowspan"), std::string::npos);
}

TEST(ClipboardForms, PlainTextIsTabSeparatedRows) {
  // Covered cells stay empty between tabs, and a text holding a tab is quoted so the tab does not
  // split the row.
  EXPECT_EQ(RenderPlainText(SmallSheet(), {1, 1, 3, 3}),
            "ППМ\t\t\"<a & \"\"b\"\">\"\n"
            "\t\t\n"
            "\"tab\there\"\t\tx\n");
}

}  // namespace
}  // namespace rsbn
