#pragma once

#include "branch/branch_practice.h"
#include "core/random.h"
#include "ui/answer_verdict.h"
#include "ui/form_window.h"

#include <QString>
#include <array>
#include <map>

class QLabel;

namespace kalvora::ui {
class AnswerBox;
class PictureButton;
} // namespace kalvora::ui

namespace kalvora {

namespace branch {
struct PanelLayout;
}

// The branch-problem practice: calculations drawn as trees, stars and triangles whose answer
// boxes the child fills in, one point for each right box.
class fzTXform final : public ui::FormWindow {
    Q_OBJECT
  public:
    fzTXform();
    ~fzTXform() override;

    const branch::BranchPractice& practice() const { return practice_; }

    // The gallery shows each of the five panels.
    int snapshotFaces() const override { return static_cast<int>(panels_.size()); }
    void showSnapshotFace(int face) override;

  protected:
    void leaveFromDesktop() override;

  private:
    void buildPanel(const branch::PanelLayout& layout);
    void buildRightValues(QWidget* panel, const branch::PanelLayout& layout);
    void buildModeSpots();
    void buildControls();
    void buildRanges();

    // What the buttons, hot spots and answer boxes do.
    void chooseLayout(branch::Panel panel);
    void chooseMode(bool multiply);
    void finish();
    void newProblems();
    void enter(const QString& box);
    void focusBox(const std::string& box);
    void leave();
    // After marking, a key goes on to new problems; the key itself types nothing.
    void goOnAfterMarking();
    // The lose sound when a panel just marked has a wrong box.
    void soundVerdict();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void refresh();
    void showVerdicts();
    void styleBox(ui::AnswerBox* box, const QColor& border, const QColor& fill, const QColor& text);

    Random random_;
    branch::BranchPractice practice_{random_};

    std::array<QWidget*, 5> panels_{};
    std::map<std::string, QLabel*, std::less<>> shownLabels_;
    std::map<std::string, ui::AnswerBox*, std::less<>> answerBoxes_;
    // Beside every answer box: its tick or cross, and the right value under a wrong one
    // ("<box>Mark", "<box>Right"), shown while a marked panel is on screen.
    std::map<std::string, ui::AnswerVerdict, std::less<>> marks_;
    std::map<std::string, QLabel*, std::less<>> rightValues_;
    QLabel* markedHint_ = nullptr;
    std::array<QLabel*, 2> modeMarkers_{}; // Image4 (two-branch), Image5 (three-branch)
    std::array<ui::PictureButton*, 8> rangeOptions_{};
    QLabel* rangeMarker_ = nullptr;
    QLabel* scoreLabel_ = nullptr;
    QLabel* thinkingLabel_ = nullptr;
};

} // namespace kalvora
