#pragma once

#include "facts/fact_map.h"

#include "ui/form_window.h"

#include <array>
#include <optional>

class QLabel;

namespace kalvora {

namespace ui {
class PictureButton;
} // namespace ui

// The fact map: for a parent, every basic fact of one operation as a coloured board (never asked,
// often wrong, learning, fluent) with the counts; a click on a cell shows that fact's history.
class kstuFRM final : public ui::FormWindow {
    Q_OBJECT
  public:
    kstuFRM();

    void showOperation(facts::Operation operation);
    // Selects the fact as a click on its cell does.
    void choose(const facts::Fact& fact);
    // Reads the record again (after a practice session).
    void reload();
    // Sends the coloured map with the child's name and the date to the print preview.
    void printMap();
    facts::Operation operation() const { return operation_; }
    int snapshotFaces() const override { return 2; }
    void showSnapshotFace(int face) override;
    void prepareForSnapshot() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* label(const char* name, QRect twips, int pixelSize, bool bold = false);
    void refresh();

    static constexpr std::size_t kAttemptsLine = 4; // the history line of the recent attempts

    facts::FactRecord record_;
    facts::Operation operation_ = facts::Operation::Multiply;
    std::optional<facts::Fact> chosen_;
    QLabel* board_ = nullptr;
    QLabel* boardCaption_ = nullptr;
    QLabel* boardName_ = nullptr;
    std::array<QLabel*, 4> counts_{};
    std::array<QLabel*, 6> history_{};
    std::array<ui::PictureButton*, 4> tabs_{};
};

} // namespace kalvora
