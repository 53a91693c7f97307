#pragma once

class QCoreApplication;

// Makes SIGTERM, SIGINT and SIGHUP end the program as closing its window does: the event
// loop returns and everything is torn down in order, so that a document converter still
// running ends with the program and leaves no processes or files behind.
void QuitOnTerminationSignals(QCoreApplication &app);
