#include "answer_box.h"

#include "core/answer.h"
#include "ui/answer_verdict.h"

#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

namespace kalvora::ui {

namespace {

// Lets only digits into the box. What an input method or a paste brings in is read as every
// window reads a typed number (core's typedText): full-width digits become 0-9 and blanks around
// the text are dropped; anything else is refused.
class TypedDigits final : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        const QString read = QString::fromStdString(typedText(input.toStdString()));
        for (QChar c : read)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        if (read != input) {
            // Only blanks before the text are lost before the cursor; digits stay one character each.
            const qsizetype leading = input.indexOf(read.isEmpty() ? input : read.left(1));
            position = std::clamp(position - static_cast<int>(std::max<qsizetype>(0, leading)), 0,
                                  static_cast<int>(read.size()));
            input = read;
        }
        return Acceptable;
    }
};

bool isDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QChar(0xFF10) && c <= QChar(0xFF19));
}

} // namespace

AnswerBox::AnswerBox(const QString& designerName, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(designerName);
    setValidator(new TypedDigits(this));
    setContextMenuPolicy(Qt::NoContextMenu);
}

void AnswerBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT entered();
        event->accept();
        return;
    case Qt::Key_Backspace:
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        event->ignore(); // Esc leaves the window, as everywhere
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event); // the validator refuses anything but digits
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && isDigit(text.at(0)))
        QLineEdit::keyPressEvent(event); // a full-width digit becomes its digit in the validator
    else
        event->accept(); // swallowed: no other key edits an answer
}

void styleAnswerBox(QLineEdit* box, art::Theme theme, AnswerFrame frame)
{
    const QColor border =
        frame == AnswerFrame::Plain ? art::palette(theme).accent : answerInk(frame == AnswerFrame::Right);
    const QString sheet =
        QStringLiteral(
            "QLineEdit { background: #fffbe6; border: 3px solid %1; border-radius: 10px; color: %2; }")
            .arg(border.name(), art::palette(theme).ink.name());
    box->setFont(art::uiFont(28, true));
    box->setAlignment(Qt::AlignCenter);
    if (box->styleSheet() != sheet)
        box->setStyleSheet(sheet);
}

} // namespace kalvora::ui
