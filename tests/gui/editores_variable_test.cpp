/*
 * Starts a Qt Test program whose class declares no test slots.
 */
#include <QtTest>
class EditoresVariableTest : public QObject {
    Q_OBJECT
};
QTEST_MAIN(EditoresVariableTest)
#include "editores_variable_test.moc"
