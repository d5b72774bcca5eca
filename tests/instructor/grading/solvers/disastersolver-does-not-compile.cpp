#error this solver does not compile
