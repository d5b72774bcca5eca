// The interactive test driver for doctor scheduling (menu choice 1): loads test
// files chosen by the user, runs the scheduler, prints and checks its schedule.
#pragma once

// Runs test cases until the user declines another one. Verdicts that agree with the
// test file go to standard output; disagreements and faults in the computed schedule
// go to standard error. Malformed test files raise ErrorException.
void testDoctorsWithoutOrders();
