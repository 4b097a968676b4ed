/*
 * Shows the score log in an editable text box and writes the parent's edits back. showLog() loads
 * the tail that fits kShownTextLimit and keeps in shownFrom_ the offset where the shown text
 * begins. saveLog() and clearLog() work from that offset, and the note under the box tells when
 * older text is left out. The progress button hands the box's current text, with any unsaved
 * edits, to the chart window.
 */
#include "past_records_window.h"

#include "records/progress_chart_window.h"
#include "records/records_text.h"

#include "ui/art/art.h"
#include "ui/art_button.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/sound.h"
#include "ui/twips.h"

#include "core/text_file.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace kalvora {

using ui::twipsRect;

namespace {
const QColor kDarkGreen(0, 100, 40);
}

// The log is opened on its default file before showLog() runs at the end of the constructor.
Form3::Form3()
    : FormWindow(QStringLiteral("Form3"), 7845, 5730, {.draggable = false, .alwaysOnTop = true}),
      log_(std::make_shared<records::ScoreLog>(records::ScoreLog::defaultFile()))
{
    setWindowTitle(QStringLiteral("以往成绩记录"));
    setBackground(art::background({
        .size = size(),
        .theme = art::Theme::Mint,
        .title = QStringLiteral("以往成绩记录"),
        .panels = {twipsRect(540, 1160, 6790, 3360)},
        .bannerHeight = 56,
        // The progress chart button stands at the banner's right end.
        .endPictures = false,
    }));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(twipsRect(620, 1240, 6630, 3200));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setFont(art::uiFont(14));
    text_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: %1; border: none; }")
                             .arg(kDarkGreen.name()));

    olderNote_ = new QLabel(this);
    olderNote_->setObjectName(QStringLiteral("OlderNote"));
    olderNote_->setGeometry(twipsRect(620, 4450, 6630, 300));
    olderNote_->setFont(art::uiFont(12));
    olderNote_->setStyleSheet(QStringLiteral("color: %1;").arg(kDarkGreen.name()));
    olderNote_->setText(QStringLiteral("记录太长，这里只显示最近的 2 MB；更早的记录仍完整保存在文件中。"));
    olderNote_->hide();

    struct Action {
        const char* name;
        int left;
        const char* caption;
        const char* emoji;
        art::Theme theme;
        void (Form3::*run)();
    };
    const Action actions[] = {
        {"Image1", 600, "清除记录", "🧽", art::Theme::Peach, &Form3::clearLog},
        {"Image2", 2880, "保存修改", "💾", art::Theme::Mint, &Form3::saveLog},
        {"Image3", 5160, "关闭", "🚪", art::Theme::Sky, nullptr},
    };
    for (const Action& a : actions) {
        auto* made = ui::artButton(
            this, QString::fromLatin1(a.name), twipsRect(a.left, 4800, 2130, 510),
            {.caption = QString::fromUtf8(a.caption), .theme = a.theme, .emoji = QString::fromUtf8(a.emoji)});
        // The member pointer is copied into the lambda. A null one stands for the close button.
        const auto run = a.run;
        connect(made, &ui::PictureButton::clicked, this, [this, run] {
            ui::PlaySoundEffect(ui::Sound::Click);
            if (run)
                (this->*run)();
            else
                close();
        });
    }
    // The close button is found by its object name and made the leave button.
    setLeaveButton(findChild<ui::PictureButton*>(QStringLiteral("Image3")));
    // The progress chart and the week's report, from what the viewer shows; the button takes the
    // banner's right corner.
    auto* progress = ui::artButton(
        this, QStringLiteral("progressButton"), twipsRect(6000, 210, 1560, 440),
        {.caption = QStringLiteral("进步图"), .theme = art::Theme::Sunny, .emoji = QStringLiteral("📈")});
    progress->setToolTip(QStringLiteral("把每天的成绩画成图，还可以打印一周练习报告"));
    connect(progress, &ui::PictureButton::clicked, this, [this] {
        ui::PlaySoundEffect(ui::Sound::Click);
        showProgress();
    });
    showLog(log_);
}

void Form3::showProgress()
{
    auto* chart = qobject_cast<jbtFORM*>(ui::Navigator::instance().open("jbtFORM", this, ui::Opener::Stays));
    if (chart)
        chart->showLog(records::fromTextBox(text_->toPlainText()));
}

void Form3::showLog(std::shared_ptr<records::ScoreLog> log)
{
    log_ = std::move(log);
    shownFrom_ = log_->shownFrom(kShownTextLimit);
    // The note shows when the box starts after the log's beginning or when the log reports itself
    // not whole.
    olderNote_->setVisible(shownFrom_ > 0 || !log_->whole());
    // Only the text from shownFrom_ on goes into the box, so a save replaces just that tail and
    // keeps the older part in the file.
    text_->setPlainText(records::forTextBox(std::string_view(log_->text()).substr(shownFrom_)));
    text_->moveCursor(QTextCursor::End);
    text_->ensureCursorVisible();
}

void Form3::clearLog()
{
    const bool written = log_->clear();
    // After clearing, the offset goes back to the start, so the next save replaces from the
    // beginning.
    shownFrom_ = 0;
    olderNote_->setVisible(!log_->whole());
    text_->setPlainText(records::forTextBox(log_->text()));
    if (!written)
        reportFailure();
}

void Form3::saveLog()
{
    const std::string edited = records::fromTextBox(text_->toPlainText());
    // The first save is made without force. Only when it reports Changed and the parent agrees is
    // it tried again with force. If the parent says no, the result stays Changed and nothing is
    // reported.
    SaveResult result = log_->replaceFrom(shownFrom_, edited);
    // Another program (a second window of the practice) wrote the log since it was read here: its
    // lines would go, so the parent says whether this edit replaces them.
    if (result == SaveResult::Changed &&
        ui::Messages::ask(this, QStringLiteral("成绩记录在打开以后又被另一个练习窗口写过了。\n"
                                               "保存这里的修改会替换掉那些新记录，仍然保存吗？")))
        result = log_->replaceFrom(shownFrom_, edited, true);
    // A failure from either attempt is reported with the file's name.
    if (result == SaveResult::Failed)
        reportFailure();
}

void Form3::reportFailure()
{
    ui::Messages::info(this, QString::fromStdString(records::notSavedMessage(log_->file())));
}

} // namespace kalvora
