#pragma once
// The line below the header after a print: "Gespeichert: <path>" and a button that opens the
// folder of the file. Hidden until the first print; each print replaces the path.

#include <QWidget>

#include <filesystem>

namespace proviantor {

namespace kit {
class Button;
class Label;
}  // namespace kit

class PrintNotice : public QWidget {
    Q_OBJECT
public:
    explicit PrintNotice(QWidget* parent = nullptr);

    void show_saved(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }
    kit::Label* text_label() const { return text_; }
    kit::Button* folder_button() const { return folder_; }

signals:
    void folder_requested(const std::filesystem::path& folder);

private:
    std::filesystem::path file_;
    kit::Label* text_;
    kit::Button* folder_;
};

}  // namespace proviantor
