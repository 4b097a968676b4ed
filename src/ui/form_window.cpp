#include "form_window.h"

#include "memory.h"

#include "navigator.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <algorithm>

namespace kalvora::ui {

namespace {

// Drops the mouse presses and releases that reach a window in the moment it appears, so that the
// second click of a quick double click on a menu picture does not press a button of the new window.
class OpeningClickGuard final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (watched->isWidgetType()) {
                const auto* form = qobject_cast<const FormWindow*>(static_cast<QWidget*>(watched)->window());
                if (form && form->justAppeared())
                    return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

void installOpeningClickGuard()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new OpeningClickGuard(QCoreApplication::instance()));
}

// Whether any Kalvora window is on screen.
bool anyWindowShown()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && qobject_cast<const FormWindow*>(window);
    });
}

} // namespace

FormWindow::FormWindow(const QString& windowName, int widthTwips, int heightTwips, FormOptions options,
                       QWidget* parent)
    : QWidget(parent), options_(options)
{
    setObjectName(windowName);
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::Tool;
    if (options.alwaysOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsSize(widthTwips, heightTwips));
    setWindowTitle(QStringLiteral("Kalvora"));
    installOpeningClickGuard();
    // What a closed window used goes back to the system.
    connect(this, &QObject::destroyed, [] { releaseMemorySoon(); });
}

bool FormWindow::justAppeared() const
{
    return shownAt_.isValid() &&
           shownAt_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void FormWindow::leaveFromDesktop()
{
    close();
    if (!anyWindowShown())
        Navigator::instance().showMainMenu();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        // The window is still inside the desktop's close here; it leaves right after, as its
        // leave button would.
        event->ignore();
        QMetaObject::invokeMethod(this, &FormWindow::leaveFromDesktop, Qt::QueuedConnection);
        return;
    }
    QWidget::closeEvent(event);
}

void FormWindow::setBackground(const QPixmap& picture)
{
    background_ = picture;
    update();
}

void FormWindow::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
}

void FormWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!background_.isNull())
        painter.drawPixmap(rect(), background_);
    else
        painter.fillRect(rect(), QColor(250, 247, 238));
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    // Only the bare background starts a drag; controls handle their own presses.
    if (options_.draggable && event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        dragging_ = true;
        grabOffset_ = event->position().toPoint();
        return;
    }
    QWidget::mousePressEvent(event);
}

void FormWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        move(event->globalPosition().toPoint() - grabOffset_);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FormWindow::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        if (options_.centred)
            centre();
    }
    if (!event->spontaneous())
        shownAt_.start();
    QWidget::showEvent(event);
}

} // namespace kalvora::ui
