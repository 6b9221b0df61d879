// Copied into an installed bin folder by check_install.cmake and run there. It prints where the
// program's resource lookup finds "assets/icon.png" for this build, then where the packaged build
// would look beside the same bin folder, and fails when either picture cannot be read.

#include "app/platform.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <filesystem>

namespace {

bool print_and_check(const std::filesystem::path& picture) {
    std::printf("%s\n", picture.string().c_str());
    return !QImage(QString::fromStdU16String(picture.u16string())).isNull();
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    using namespace proviantor;
    const bool this_build = print_and_check(resource_path(ICON_PNG));
    const bool packaged = print_and_check(resource_dir_for(executable_path(), true) / ICON_PNG);
    return this_build && packaged ? 0 : 1;
}
