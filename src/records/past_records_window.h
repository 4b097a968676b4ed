#pragma once

#include "records/score_log.h"

#include "ui/form_window.h"

#include <memory>

class QLabel;
class QPlainTextEdit;

namespace kalvora {

// The past-records viewer: shows the score log, lets a parent clear it or save an edited version.
class Form3 final : public ui::FormWindow {
    Q_OBJECT
  public:
    // Shows the log file on its own; the standard practice hands over the log it keeps instead.
    Form3();

    void showLog(std::shared_ptr<records::ScoreLog> log);
    const records::ScoreLog& log() const { return *log_; }

  private:
    void clearLog();
    void saveLog();
    void reportFailure();
    void showProgress();

    std::shared_ptr<records::ScoreLog> log_;
    QPlainTextEdit* text_ = nullptr;
    QLabel* olderNote_ = nullptr;
    // Where the shown part of a long log begins; the older lines are neither shown nor lost.
    std::size_t shownFrom_ = 0;
};

} // namespace kalvora
