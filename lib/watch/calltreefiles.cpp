/*
 * Draws a call tree as SVG text and as a raster image, and saves both under one name. The SVG uses
 * a layout with nothing folded and writes each call as it comes to it; the image first folds a
 * layout of its own to the size limits, then shrinks what is still too wide. saveCallTreeAs
 * reduces a chosen path to a directory and a bare name, and saveCallTreeFiles adds the endings and
 * writes the two files.
 */
#include "watch/calltreefiles.h"

#include <QPainter>
#include <algorithm>
#include <fstream>
#include <ostream>

#include "watch/calltreelayout.h"
#include "watch/calltreepainter.h"
#include "watch/calltreestyle.h"

namespace corvanecpplib {

namespace {

// In pixels. The note's height is set aside only when the tree has a cut note, the legend's only
// in the PNG.
const double kMargin = 20;
const double kLegendHeight = 130;
const double kNoteHeight = 20;
const char* const kPictureBackground = "#0D1117";
const char* const kLegendText = "#C9D1D9";
const char* const kPngSuffix = "-calls.png";
const char* const kSvgSuffix = "-calls.svg";
const char* const kStepWord = "step ";

// Works in one pass over the input, so the "&" of an entity just written is not escaped again:
// "a<b" becomes "a&lt;b". The cast to unsigned char matters where char is signed: the bytes of a
// UTF-8 letter outside ASCII would be negative there, count as below 0x20 and turn into spaces.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control characters are not allowed in XML at all.
                out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

// The shade a call has once the whole trace is replayed.
CallShade finalShade(const CallTree& tree, std::uint32_t id) {
    return callShade(tree, id, tree.steps());
}

}  // namespace

void writeCallTreeSvg(const CallTree& tree, std::ostream& out) {
    const CallTreeLayout layout(tree);
    // An empty tree still gets the room of one column and one row.
    const double width =
        2 * kMargin + std::max<std::size_t>(layout.columns(), 1) * kCallColumnWidth;
    const double top = kMargin + (tree.cutNote().empty() ? 0 : kNoteHeight);
    const double height = top + kMargin + std::max<std::size_t>(layout.rows(), 1) * kCallRowHeight;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\" font-family=\"sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"" << kPictureBackground << "\"/>\n";
    if (!tree.cutNote().empty()) {
        out << "<text x=\"" << kMargin << "\" y=\"" << kMargin + 4 << "\" font-size=\"13\" fill=\""
            << kLegendText << "\">" << escaped(tree.cutNote()) << "</text>\n";
    }
    // Layout positions count columns and can be fractions: a parent over leaves in columns 0 and 1
    // stands at 0.5.
    const auto cornerX = [&](std::uint32_t id) {
        return kMargin + layout.x(id) * kCallColumnWidth;
    };
    const auto cornerY = [&](std::uint32_t id) { return top + layout.row(id) * kCallRowHeight; };
    // SVG paints in document order, and calls are written by number. A memo hit's source has a
    // lower number, so the dashed line between them is drawn over both boxes.
    for (std::uint32_t id = 0; id < tree.size(); ++id) {
        const CallNode& call = tree.node(id);
        const double x = cornerX(id);
        const double y = cornerY(id);
        if (call.parent != kNoCall) {
            out << "<line x1=\"" << cornerX(call.parent) + kCallBoxWidth / 2 << "\" y1=\""
                << cornerY(call.parent) + kCallBoxHeight << "\" x2=\"" << x + kCallBoxWidth / 2
                << "\" y2=\"" << y << "\" stroke=\"" << kCallEdgeColor << "\"/>\n";
        }
        const CallShadeStyle& style = callShadeStyle(finalShade(tree, id));
        // The tooltip leaves out what is empty: a cut at step 2 labelled "Kern: cut", without a
        // result, reads "step 2: Kern: cut (needs 2 more, 1 left)".
        out << "<g><title>" << kStepWord << call.firstStep << ": " << escaped(tree.label(id));
        if (!tree.result(id).empty()) {
            out << " = " << escaped(tree.result(id));
        }
        if (!tree.reason(id).empty()) {
            out << " (" << escaped(tree.reason(id)) << ')';
        }
        out << "</title><rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << kCallBoxWidth
            << "\" height=\"" << kCallBoxHeight << "\" rx=\"3\" fill=\"" << style.fill
            << "\"/><text x=\"" << x + kCallBoxWidth / 2 << "\" y=\"" << y + 12
            << "\" font-size=\"9\" text-anchor=\"middle\" fill=\"" << style.text << "\">"
            << escaped(tree.brief(id)) << "</text>";
        if (!tree.result(id).empty()) {
            out << "<text x=\"" << x + kCallBoxWidth / 2 << "\" y=\"" << y + 25
                << "\" font-size=\"9\" text-anchor=\"middle\" fill=\"" << style.text
                << "\">= " << escaped(tree.result(id)) << "</text>";
        }
        out << "</g>\n";
        const std::uint32_t source = tree.memoSource(id);
        if (source != kNoCall) {
            out << "<line x1=\"" << x + kCallBoxWidth / 2 << "\" y1=\"" << y + kCallBoxHeight / 2
                << "\" x2=\"" << cornerX(source) + kCallBoxWidth / 2 << "\" y2=\""
                << cornerY(source) + kCallBoxHeight / 2 << "\" stroke=\""
                << callShadeStyle(CallShade::MemoHit).fill
                << "\" stroke-dasharray=\"4 3\" stroke-width=\"1.5\"/>\n";
        }
    }
    out << "</svg>\n";
}

QImage callTreePicture(const CallTree& tree) {
    CallTreeLayout layout(tree);
    const double note = tree.cutNote().empty() ? 0 : kNoteHeight;
    // With a note, 1600 - 40 - 130 - 20 leaves 1410 pixels for the rows; without one, 1430.
    const double room = kCallPictureMostHeight - 2 * kMargin - kLegendHeight - note;
    const auto columns =
        static_cast<std::size_t>((kCallPictureMostWidth - 2 * kMargin) / kCallColumnWidth);
    const auto rows = static_cast<std::size_t>(room / kCallRowHeight);
    // The result is not needed here: when even the outermost calls are too many, the zoom below
    // makes them fit the width.
    layout.foldToFit(columns, rows);
    // Too wide even folded at the outermost calls: drawn smaller, to the most width.
    const double treeWidth = std::max<std::size_t>(layout.columns(), 1) * kCallColumnWidth;
    // A tree 4720 pixels wide, with 2360 allowed, is drawn at 0.5; a narrow one is not enlarged.
    const double zoom = std::min(1.0, (kCallPictureMostWidth - 2 * kMargin) / treeWidth);
    const double treeHeight = std::max<std::size_t>(layout.rows(), 1) * kCallRowHeight * zoom;
    const int width = static_cast<int>(std::max(420.0, treeWidth * zoom + 2 * kMargin));
    const int height = static_cast<int>(
        std::min<double>(kCallPictureMostHeight, treeHeight + 2 * kMargin + kLegendHeight + note));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(kPictureBackground));
    QPainter painter(&image);
    if (note > 0) {
        QFont font("Sans");
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(QColor(kLegendText));
        painter.drawText(QPointF(kMargin, kMargin + 4), QString::fromStdString(tree.cutNote()));
    }
    const CallTreeViewport view{static_cast<double>(width), height - kLegendHeight - kMargin, zoom,
                                kMargin, kMargin + note};
    paintCallTree(painter, layout, view, tree.steps());
    paintCallTreeLegend(painter, kMargin, height - kLegendHeight, QColor(kLegendText));
    // Ends the painting explicitly, as the painter would otherwise still be active on the image
    // while it is returned.
    painter.end();
    return image;
}

bool saveCallTreeFiles(const CallTree& tree, const std::string& directory,
                       const std::string& name) {
    const std::string stem = directory + "/" + name;
    // The SVG is tried even when the PNG fails, so a false result can leave one file behind. The
    // directory must exist already, as neither write creates it.
    const bool png = callTreePicture(tree).save(
        QString::fromStdString(directory + "/" + callTreePngName(name)), "PNG");
    std::ofstream svg(stem + kSvgSuffix);
    if (svg) {
        writeCallTreeSvg(tree, svg);
    }
    return png && svg.good();
}

std::string callTreePngName(const std::string& name) {
    return name + kPngSuffix;
}

bool saveCallTreeAs(const CallTree& tree, const std::string& chosen) {
    const std::size_t slash = chosen.rfind('/');
    // For "/x" the directory comes out empty, and the slash that saveCallTreeFiles puts in makes
    // it the root again.
    const std::string directory = slash == std::string::npos ? "." : chosen.substr(0, slash);
    std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    // The long endings come first: if ".png" were tried before them, "2016-calls.png" would become
    // "2016-calls" and be saved as "2016-calls-calls.png". At most one ending is removed, and a
    // bare ".png" is kept whole as the name.
    for (const std::string& ending : {std::string(kPngSuffix), std::string(kSvgSuffix),
                                      std::string(".png"), std::string(".svg")}) {
        if (name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            name.resize(name.size() - ending.size());
            break;
        }
    }
    // A path that ends in a slash leaves no name, and nothing is written.
    return !name.empty() && saveCallTreeFiles(tree, directory, name);
}

}  // namespace corvanecpplib
