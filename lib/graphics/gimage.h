// GImage: a picture read from an image file with the toolkit's image readers (PNG,
// JPEG, GIF, BMP ...), drawn at its location, or scaled into its size when the size
// was changed.
//
//     GImage* map = new GImage("map.png", 0, 0);
//     window.add(map);
#pragma once

#include <QImage>

#include "graphics/gobject.h"

class GImage : public GObject {
  public:
    // Reads the file on the GUI thread. Raises "GImage: file not found: \"name\""
    // for a missing file and "GImage: unable to load image from: \"name\"" when no
    // reader can decode it. An empty file name gives an empty image.
    explicit GImage(const std::string& filename, double x = 0, double y = 0);
    // A blank (transparent) image; raises for a negative size.
    GImage(double width, double height);

    void draw(QPainter* painter) override;
    std::string getType() const override;

    std::string getFileName() const;
    // A copy of the picture as read.
    QImage getQImage() const;

  protected:
    std::string toStringDetails() const override;

  private:
    std::string filename_;
    QImage image_;
};
