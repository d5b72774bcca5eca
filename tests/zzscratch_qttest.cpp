/*
 * Records the minimum-votes search on a small made-up year and on the loaded 2016 data, and turns
 * each trace into a call tree. Each tree is saved as files and painted at one chosen step into an
 * image. Nothing is asserted; the results are the files and the printed sizes.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "watch/calltreefiles.h"
#include "watch/calltreeview.h"
#include "watch/electioncalltree.h"
TEST(Scratch, Pictures) {
    ElectionData year;
    year.year = 2000;
    year.states.add({"X", 3, 10});
    year.states.add({"Y", 3, 20});
    year.states.add({"Z", 5, 4});
    ElectionTrace trace;
    minimumVotesToWin(year, &trace);
    corvanecpplib::saveCallTreeFiles(electionCallTree(trace, year), "/tmp/t30", "three");
    corvanecpplib::CallTreeView view(electionCallTree(trace, year), 640, 520);
    view.setStep(18);
    QImage image(640, 520, QImage::Format_RGB32);
    QPainter p(&image);
    view.paint(p);
    p.end();
    image.save("/tmp/t30/three-view.png");
    const ElectionData y2016 = loadElectionData(2016, false);
    ElectionTrace t2;
    minimumVotesToWin(y2016, &t2);
    corvanecpplib::CallTree tree = electionCallTree(t2, y2016);
    printf("2016: %zu steps %zu calls\n", t2.size(), tree.size());
    corvanecpplib::saveCallTreeFiles(tree, "/tmp/t30", "y2016");
    // The view takes the tree over by move, so its size is printed and its files are saved before
    // this.
    corvanecpplib::CallTreeView v2(std::move(tree), 640, 520);
    v2.setStep(t2.size() / 2);
    QImage i2(640, 520, QImage::Format_RGB32);
    QPainter p2(&i2);
    v2.paint(p2);
    p2.end();
    i2.save("/tmp/t30/y2016-view.png");
}
