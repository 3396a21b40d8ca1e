// What a sheet layout writes through, and the builder that makes a SheetDocument of it.
#pragma once

#include "export/sheetdocument.h"
#include "export/sheetrender.h"

#include <stdexcept>
#include <string_view>

namespace rsbn {

// An error of writing a sheet that the caller shows to the user (UTF-8).
class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The effects a layout has on a sheet, in the order it makes them. An area operation acts
// on every cell of the area.
class SheetWriter {
 public:
  virtual ~SheetWriter() = default;
  // Width in characters, height in points.
  virtual void SetColumnWidth(std::int32_t column, double width) = 0;
  virtual void SetRowHeight(std::int32_t row, double height) = 0;
  virtual void SetText(std::int32_t row, std::int32_t column, std::string_view utf8) = 0;
  // Merges the area, taking in the merged areas it overlaps; the upper-left text is kept.
  virtual void Merge(const CellArea& area) = 0;
  virtual void SetFill(const CellArea& area, Rgb colour) = 0;
  // Sets the line of the given edges of every cell of the area.
  virtual void SetBorders(const CellArea& area, Edges edges, BorderLine line) = 0;
  virtual void SetAlignment(const CellArea& area, HorizontalAlignment horizontal,
                            VerticalAlignment vertical) = 0;
  // How the sheet goes on paper.
  virtual void SetPageSetup(const PageSetup& page) = 0;
  // Copies the area to the clipboard.
  virtual void Copy(const CellArea& area) = 0;
};

// Where a copied block goes: the system clipboard in the window program.
class ClipboardSink {
 public:
  virtual ~ClipboardSink() = default;
  // May throw std::exception when the block cannot be placed.
  virtual void Put(const ClipboardBlock& block) = 0;
};

// Writes into a SheetDocument; Copy renders the block's clipboard forms and hands them to
// the sink, which may be null (the copy then goes nowhere).
class SheetBuilder : public SheetWriter {
 public:
  explicit SheetBuilder(ClipboardSink* clipboard = nullptr) : clipboard_(clipboard) {}

  const SheetDocument& Document() const { return document_; }
  SheetDocument TakeDocument() && { return std::move(document_); }

  void SetColumnWidth(std::int32_t column, double width) override;
  void SetRowHeight(std::int32_t row, double height) override;
  void SetText(std::int32_t row, std::int32_t column, std::string_view utf8) override;
  void Merge(const CellArea& area) override;
  void SetFill(const CellArea& area, Rgb colour) override;
  void SetBorders(const CellArea& area, Edges edges, BorderLine line) override;
  void SetAlignment(const CellArea& area, HorizontalAlignment horizontal,
                    VerticalAlignment vertical) override;
  void SetPageSetup(const PageSetup& page) override;
  // A block the sink refuses raises SheetError: "cannot put the sheet on the clipboard: <why>".
  void Copy(const CellArea& area) override;

 private:
  template <typename Fn>
  void ForEachCell(const CellArea& area, Fn&& fn);

  ClipboardSink* clipboard_;
  SheetDocument document_;
};

}  // namespace rsbn
