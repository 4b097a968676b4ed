#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace kalvora::ui {

// A button that is a picture: it shows its pressed picture while any mouse button is held on it
// (even when the mouse wanders off) and its normal picture again on release, wherever that is.
// A left click released over the button emits clicked(). A disabled button paints itself faded
// and grey, shows no hand cursor and reports no hover, in every window alike.
// Tab reaches the button (a mouse click does not take the focus from an answer box); the focused
// button wears the focus ring in its window's colours, and Enter or Space presses it. A screen
// reader meets it as a button with a name and a description that it can press. Reaching it with
// Tab reports a hover, as the mouse coming over it does.
class PictureButton : public QWidget {
    Q_OBJECT
  public:
    PictureButton(const QString& designerName, const QRect& geometry, QWidget* parent);

    void setPictures(const QPixmap& normal, const QPixmap& pressed);
    // The pressed picture painted only when the button is first pressed, so a window shows sooner.
    void setPictures(const QPixmap& normal, std::function<QPixmap()> paintPressed);
    void setPicture(const QPixmap& normal) { setPictures(normal, normal); }
    // Shows the normal picture again (for windows that reset buttons on a background hover).
    void showNormalPicture();
    bool showsPressed() const { return held_; }
    // Enables or disables the button (the same as setEnabled); a disabled one is shown faded, so a
    // child sees it cannot be used now.
    void setUsable(bool usable) { setEnabled(usable); }

    // What a screen reader says for the button: its name and what it does. Without a description
    // the button's tooltip describes it, and without a tooltip its name does.
    void describe(const QString& name, const QString& description = QString());
    // Presses the button from the keyboard or assistive technology: clicked() when it is enabled.
    void click();
    // How round the focus ring's corners are, to follow the button's outline.
    void setRingRadius(double radius);
  Q_SIGNALS:
    void clicked();
    void hovered();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QPixmap normal_;
    QPixmap pressed_;
    QPixmap faded_; // made from normal_ when the button is first shown disabled
    std::function<QPixmap()> paintPressed_;
    bool held_ = false;
    double ringRadius_ = 6;
    QString describedBy_; // the text the description was last taken from, when not given by hand
};

} // namespace kalvora::ui
