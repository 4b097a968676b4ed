/*
 * Provides the shared frame of the timed sheet windows. The constructor sizes, titles and paints
 * the form and prepares a one-second timer, and buildFrame creates the labels, buttons and hidden
 * report panel. Every action calls the model first and refresh afterwards, so the widgets show the
 * model's state after each change.
 */
#include "timed_sheet_window.h"

#include "marked_sheet_widgets.h"

#include "ui/controls.h"
#include "ui/picture_button.h"
#include "ui/utf8_text.h"

#include <QLabel>

namespace kalvora {

using sheet::utf8;

TimedSheetWindow::TimedSheetWindow(const Look& look)
    : FormWindow(QString::fromLatin1(look.windowName), sheet::kTimedSheetWidthTwips,
                 sheet::kTimedSheetHeightTwips),
      theme_(look.theme)
{
    const QString title = ui::fromUtf8(look.title);
    setWindowTitle(title);
    setBackground(sheet::timedSheetBackground(size(), theme_, title, QString::fromUtf8(look.decorations)));
    secondTimer_.setObjectName(QStringLiteral("Timer1"));
    // The timer is only set up here; startClock and stopClock start and stop it.
    secondTimer_.setInterval(1000);
    connect(&secondTimer_, &QTimer::timeout, this, &TimedSheetWindow::secondTick);
}

TimedSheetWindow::~TimedSheetWindow() = default;

void TimedSheetWindow::buildFrame(const sheet::TimedSheetNames& names, const Panel& panel)
{
    const sheet::TimedSheetControls made = sheet::timedSheetControls(this, theme_, names);
    startTimeLabel_ = made.startTime;
    elapsedLabel_ = made.elapsed;
    saveableLabel_ = made.saveable;
    scoreLabel_ = made.scores.score;
    totalLabel_ = made.scores.total;
    buttons_ = made.buttons;
    // Only leave is wired here; the other three buttons depend on the drill, so the subclass wires
    // them.
    connect(buttons_[Leave], &ui::PictureButton::clicked, this, &TimedSheetWindow::leave);

    report_ = new sheet::ReportPanel(this, QRect(40, 62, 560, 338),
                                     {panel.names[0], panel.names[1], panel.names[2], panel.names[3]},
                                     QString::fromUtf8(panel.title), QStringLiteral("保存试卷并返回"),
                                     QStringLiteral("返回练习"), art::Theme::Sky);
    connect(report_->saveButton(), &ui::PictureButton::clicked, this, &TimedSheetWindow::save);
    connect(report_->closeButton(), &ui::PictureButton::clicked, this, [this] {
        // Closing the panel is a model change, so refresh is what hides it.
        model().closeReport();
        refresh();
    });
}

void TimedSheetWindow::secondTick()
{
    // Ticks go to the model, and the refresh shows the new elapsed time.
    model().tick();
    refresh();
}

void TimedSheetWindow::save()
{
    const practice::SaveOutcome outcome = model().save();
    refresh();
    // The failure message comes after refresh, so the window already shows the model's state
    // behind it.
    sheet::reportFailedSave(this, outcome);
}

void TimedSheetWindow::leave()
{
    model().leave();
    sheet::leaveSheet(this, secondTimer_);
}

void TimedSheetWindow::leaveFromDesktop()
{
    model().leave();
    FormWindow::leaveFromDesktop();
}

void TimedSheetWindow::refresh()
{
    const practice::TimedSheet& s = model();
    sheet::setTextIfChanged(scoreLabel_, QString::number(s.score()));
    sheet::setTextIfChanged(totalLabel_, QString::number(s.total()));
    sheet::setTextIfChanged(elapsedLabel_, utf8(s.elapsedShown()));
    sheet::setTextIfChanged(startTimeLabel_, utf8(s.startTime()));
    sheet::setTextIfChanged(saveableLabel_, utf8(s.saveableText()));
    ui::setUsable(buttons_[HandIn], s.canHandIn());
    // The report text and the save button are set before visibility, so the panel never appears
    // with stale content.
    report_->setReport(s.shownReport());
    ui::setUsable(report_->saveButton(), s.canSave());
    refreshRows();
    report_->setVisible(s.reportShown());
    if (s.reportShown())
        report_->raise();
}

} // namespace kalvora
