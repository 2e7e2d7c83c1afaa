#include <gtest/gtest.h>

#include <QCoreApplication>

// The page command and the browser run as child processes.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
