/*
 * Looks through the map window's canvas for visible text that starts with "Step ". The lambda
 * fills a local by reference, so the GUI thread call has to finish before the status is returned.
 */
#include "replaystatus.h"

#include "graphics/gcanvas.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/gthread.h"

namespace testsupport {

std::string replayStatusLine() {
    std::string status;
    GThread::runOnQtGuiThread([&status] {
        GCanvas* const canvas = visualizerWindow()->getCanvas();
        for (int i = 0; i < canvas->getElementCount(); ++i) {
            const auto* text = dynamic_cast<const GText*>(canvas->getElement(i));
            if (text != nullptr && text->isVisible() && text->getText().rfind("Step ", 0) == 0) {
                // The search goes on, so the last match wins.
                status = text->getText();
            }
        }
    });
    return status;
}

}  // namespace testsupport
