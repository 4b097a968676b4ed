#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace kalvora::ui {

// A button that is a picture: it shows its pressed picture while any mouse button is held on it
// (even when the mouse wanders off) and its normal picture again on release, wherever that is.
// A left click released over the button emits clicked(). A disabled button paints itself faded
// and grey, shows no hand cursor and reports no hover, in every window alike.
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

  Q_SIGNALS:
    void clicked();
    void hovered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QPixmap normal_;
    QPixmap pressed_;
    QPixmap faded_; // made from normal_ when the button is first shown disabled
    std::function<QPixmap()> paintPressed_;
    bool held_ = false;
};

} // namespace kalvora::ui
