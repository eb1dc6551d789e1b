/*
 * Runs small programs through one script engine per test and checks what they can see, how their
 * failures are worded, when they are stopped and how values cross over and back. Each test writes
 * its source to a scratch file first, since messages are expected to name the file and line. State
 * stays in the engine between runs, so a function defined by one run can be fetched and called
 * later.
 */
#include "platform/script.h"
#include "scratch_test.h"

namespace kevra {

using namespace std::chrono_literals;

class Scripts : public ScratchTest {
protected:
    void run(const QByteArray& source) { script.run(write("調整.js", source)); }

    Script script;
};

TEST_F(Scripts, SeeOnlyWhatTheyAreHanded)
{
    QObject form;
    script.expose("ooKey", &form);
    script.set("title", "租賃單");
    // The source opens with a UTF-8 byte order mark, which must not count as part of the program.
    // Asking typeof of an undeclared name gives "undefined" where using the name would throw.
    run("\xEF\xBB\xBFooKey.objectName = title + '一'; var seen = [typeof Qt, typeof XMLHttpRequest, typeof "
        "require].join()");
    EXPECT_EQ(form.objectName(), "租賃單一");
    EXPECT_EQ(script.get("seen").toString(), "undefined,undefined,undefined");
}

TEST_F(Scripts, FailuresNameFileAndLine)
{
    for (const char* faulty : {"var = ;", "missing();", "throw 'no';"}) {
        EXPECT_THAT([&] { run(QByteArray("var a = 1;\n") + faulty); },
                    failsWith<ScriptError>(path("調整.js 第 2 行").toStdString()))
            << faulty;
    }
    EXPECT_THAT([&] { run("(function f() { f(); })();"); }, failsWith<ScriptError>("RangeError"));
    EXPECT_THAT([&] { script.run(path("none.js")); }, failsWith<ScriptError>("none.js"));
}

TEST_F(Scripts, TheSyntaxCheckRunsNothing)
{
    // Run for real, this file would throw at its first line or loop for ever; it passes because it
    // is merely parsed.
    checkSyntax(write("good.js", "missing();\nfor (;;) {}"));
    // The second text would balance if the check wrapped the source in a function, and the last
    // one is faulty solely in strict mode, so its directive must still count after a comment.
    for (const char* faulty :
         {"a;\nif (", "a;\n}); (function () {", "let a;\nlet a;", "/* */ 'use strict';\nwith (a) {}"})
        EXPECT_THAT([&] { checkSyntax(write("bad.js", faulty)); }, failsWith<ScriptError>("bad.js 第 2 行")) << faulty;
}

TEST_F(Scripts, ARunawayIsStoppedAndTheNextProgramRuns)
{
    run("function spin() { for (;;) {} }");
    script.setTimeLimit(30ms);
    // The program catches whatever spin() throws and loops again, so the stop has to get past the
    // script's own catch.
    EXPECT_THAT([&] { run("for (;;) { try { spin(); } catch (e) {} }"); }, failsWith<ScriptError>("已被中止"));
    EXPECT_THAT([&] { script.call(script.get("spin")); }, failsWith<ScriptError>("已被中止"));

    script.setTimeLimit(Script::DefaultTimeLimit);
    run("function half(n) { if (n % 2) throw 'odd'; return n / 2; }");
    EXPECT_EQ(script.call(script.get("half"), {8}).toInt(), 4);
    EXPECT_THAT([&] { script.call(script.get("half"), {7}); }, failsWith<ScriptError>("odd"));
}

TEST_F(Scripts, WaitingForTheUserIsNotRunningAway)
{
    QDialog question;
    script.expose("question", &question);
    script.setTimeLimit(1s);
    // The dialog stays open for 1.5 s against a limit of 1 s, so time spent waiting in exec() must
    // not be counted.
    QTimer::singleShot(1500ms, &question, &QDialog::accept);
    run("var answer = question.exec();");
    EXPECT_EQ(script.get("answer").toInt(), QDialog::Accepted);
}

TEST_F(Scripts, ValuesComeBackAsTheyWent)
{
    for (const Value& value : {Value("文字"), Value(1234567.1_d), Value(-0.0001_d), Value(999999999999.999_d),
                               Value(true), Value(QDate(2024, 3, 1)), Value(QDate(1975, 7, 1))})
        EXPECT_EQ(fromScript(toScript(script.engine(), value)), value);
    EXPECT_TRUE(fromScript(toScript(script.engine(), QDate())).isEmpty());
    // In binary floating point the product is 1004.9999999999999, which has to come back as 1005.
    EXPECT_EQ(fromScript(script.engine().evaluate("1.005 * 1000")), Value(1005));
    // 0 / 0 is NaN, which has no decimal value and is refused.
    EXPECT_THROW(fromScript(script.engine().evaluate("0 / 0")), ScriptError);
}

} // namespace kevra
