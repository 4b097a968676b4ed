#pragma once

// Finding a window's controls by their designer names and clicking them, as a user would.

#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace kalvora::test {

// The child of the window with the object name; the test fails (and nullptr comes back) when there
// is none.
template <typename T = QWidget> T* findControl(const QObject* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Clicks the middle of the named control with the left button; a missing control fails the test.
template <typename T = QWidget> void clickControl(const QObject* window, const QString& name)
{
    if (T* control = findControl<T>(window, name))
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

} // namespace kalvora::test
