/*
 * Program entry: hands the arguments to runApplication and returns its status.
 */
#include "mainwindow/app_start.h"

int main(int argc, char **argv)
{
    return runApplication(argc, argv);
}
