#pragma once
// The information dialog behind "ⓘ": a few paragraphs about the four tabs and the settings.

#include <QDialog>

namespace proviantor {

namespace kit {
class TextBox;
}

class InfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit InfoDialog(QWidget* parent);

    kit::TextBox* text_box() const { return text_; }
    static const QString& text();

private:
    kit::TextBox* text_;
};

}  // namespace proviantor
