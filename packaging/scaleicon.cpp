// Build tool: writes the program's icon scaled to one size of the desktop's icon theme.
// Usage: scaleicon SOURCE.png SIZE TARGET.png
#include <QImage>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: scaleicon SOURCE.png SIZE TARGET.png" << std::endl;
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (source.isNull() || size <= 0) {
        std::cerr << "scaleicon: cannot read " << argv[1] << " or bad size " << argv[2]
                  << std::endl;
        return 1;
    }
    const QImage scaled =
        source.size() == QSize(size, size)
            ? source
            : source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!scaled.convertToFormat(QImage::Format_ARGB32)
             .save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::cerr << "scaleicon: cannot write " << argv[3] << std::endl;
        return 1;
    }
    return 0;
}
