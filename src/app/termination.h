#pragma once

class QCoreApplication;

// Makes SIGTERM, SIGINT and SIGHUP end the program in order: the event loops return (no
// question is asked, whatever is under way) and everything is torn down, so that a
// document converter still running ends with the program and leaves no processes or files
// behind.
void QuitOnTerminationSignals(QCoreApplication &app);
