// Takes the single-instance lock in the folder given as argument (the
// program's own place without one), prints
// "held" or "busy", and with "held" keeps the lock until its input closes.
#include "platform/single_instance.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(argc < 2 ? QString() : QString::fromLocal8Bit(argv[1]));
    if (!instance.tryAcquire()) {
        std::puts("busy");
        std::fflush(stdout);
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
