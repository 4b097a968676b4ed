#pragma once

#include "fractions/fraction_sums.h"

#include "core/random.h"
#include "ui/art/art.h"
#include "ui/form_window.h"

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;

namespace kalvora {

// The fraction addition and subtraction practice: endless problems, the answer typed as a stacked
// fraction and marked against its reduced form.
class tebxFRM final : public ui::FormWindow {
    Q_OBJECT
  public:
    tebxFRM();
    ~tebxFRM() override;

    fractions::FractionSums& practice() { return *practice_; }
    void prepareForSnapshot() override;

  protected:
    void leaveFromDesktop() override;

  private:
    static constexpr art::Theme kTheme = art::Theme::Mint;

    QLabel* label(const char* name, QRect twips, int pixelSize, bool bold = false);
    QLineEdit* answerBox(const char* name);
    void buildContents();
    void buildRow();
    void chooseContent(int content);
    void mark();
    void placeRow();
    void refresh();
    QLineEdit* firstBox() const;

    Random random_;
    std::unique_ptr<fractions::FractionSums> practice_;

    QLabel* content_ = nullptr;
    QLabel* done_ = nullptr;
    QLabel* right_ = nullptr;
    QLabel* wrong_ = nullptr;
    QListWidget* history_ = nullptr;
    QLabel* first_ = nullptr;
    QLabel* sign_ = nullptr;
    QLabel* second_ = nullptr;
    QLabel* equals_ = nullptr;
    QLabel* answerBar_ = nullptr;
    QLineEdit* whole_ = nullptr;
    QLineEdit* numerator_ = nullptr;
    QLineEdit* denominator_ = nullptr;
    int placedFor_ = 0; // the content the row is laid out for
};

} // namespace kalvora
