/*
 * Exercises CWorkerThread through two procedures that report into a Job passed as the task's
 * argument. The test thread opens the job's go event to let a procedure finish, joins it through
 * Close, Init or the destructor, and then reads what was recorded. Opening go before such a join
 * matters: otherwise the procedure sits in its wait until kLimit runs out.
 */
#include <platform/sync.h>
#include <platform/worker_thread.h>

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

using platform::Event;
using namespace std::chrono_literals;

namespace {

constexpr auto kLimit = std::chrono::milliseconds(10s);  // generous: only a fault comes near it

// What a job saw and did; the job waits for `go` before it finishes.
struct Job {
    Event go{true};      // manual: stays open for every later run
    Event ended{false};  // auto: one signal per run
    std::atomic<int> runs{0};
    std::atomic<bool> finished{false};
    std::atomic<CWorkerThread*> seenTask{nullptr};
    // The id the task itself reports inside the procedure; kernelThreadId holds what gettid
    // returns there, so the two can be compared.
    std::atomic<DWORD> seenThreadId{0};
    std::atomic<DWORD> kernelThreadId{0};
};

// The cast holds only for tasks whose argument is a Job, as in the tests below.
Job* jobOf(CWorkerThread* task)
{
    return static_cast<Job*>(task->Argument());
}

// Returns 100 plus the run number, so the first run exits with 101 and the second with 102, and an
// exit code left from an earlier run would show.
DWORD waitingJob(CWorkerThread* task)
{
    Job* job = jobOf(task);
    const int run = ++job->runs;
    job->seenTask = task;
    job->seenThreadId = task->ThreadId();
    job->kernelThreadId = static_cast<DWORD>(gettid());
    job->go.waitFor(kLimit);
    std::this_thread::sleep_for(10ms);  // a Close that does not wait returns meanwhile
    job->finished = true;
    return 100 + static_cast<DWORD>(run);
}

// As the simulator's jobs do: closes its own task when done.
DWORD selfClosingJob(CWorkerThread* task)
{
    Job* job = jobOf(task);
    const int run = ++job->runs;
    job->go.waitFor(kLimit);
    // Closes before signalling ended, so a test woken by that event finds the task already without
    // a thread.
    task->Close();
    job->ended.set();
    return static_cast<DWORD>(run);
}

}  // namespace

TEST(WorkerThread, StartsOnceWhileItHoldsAThread)
{
    Job job;
    CWorkerThread task(waitingJob, &job);
    EXPECT_FALSE(task.HasThread());
    EXPECT_EQ(task.ThreadId(), 0u);
    task.Start();
    // Further starts while a thread is held have no effect, which the run count of 1 below
    // confirms.
    task.Start();
    task.Start();
    EXPECT_TRUE(task.HasThread());
    job.go.set();
    EXPECT_EQ(task.Close(), &task);
    EXPECT_FALSE(task.HasThread());
    EXPECT_EQ(job.runs, 1);
    EXPECT_EQ(task.ExitCode(), 101u);

    task.Start();  // closed: a new thread runs the procedure again
    task.Close();
    EXPECT_EQ(job.runs, 2);
    EXPECT_EQ(task.ExitCode(), 102u);
}

TEST(WorkerThread, CloseWaitsForTheProcedure)
{
    Job job;
    CWorkerThread task(waitingJob, &job);
    task.Start();
    job.go.set();
    task.Close();
    EXPECT_TRUE(job.finished);
    task.Close();  // nothing held: no effect
    EXPECT_FALSE(task.HasThread());
}

TEST(WorkerThread, DestructorWaitsForTheProcedure)
{
    // Declared outside the inner block so that it outlives the task: the thread writes to it until
    // the destructor has joined.
    Job job;
    {
        CWorkerThread task(waitingJob, &job);
        task.Start();
        job.go.set();
    }
    EXPECT_TRUE(job.finished);
}

TEST(WorkerThread, ProcedureReceivesTheTaskAndItsThreadId)
{
    Job job;
    job.go.set();
    CWorkerThread task(waitingJob, &job);
    task.Start();
    const DWORD idAfterStart = task.ThreadId();
    task.Close();
    EXPECT_EQ(job.seenTask, &task);
    EXPECT_NE(idAfterStart, 0u);
    EXPECT_EQ(job.seenThreadId, idAfterStart) << "known inside the thread from its first step";
    EXPECT_EQ(job.kernelThreadId, idAfterStart);
    EXPECT_EQ(task.ThreadId(), idAfterStart) << "Close keeps the id";
}

TEST(WorkerThread, StartReplacesTheArgumentOnlyWhenOneIsGiven)
{
    Job first, second;
    first.go.set();
    second.go.set();
    CWorkerThread task(waitingJob, &first);
    EXPECT_EQ(task.Argument(), &first);
    task.Start(&second);
    task.Close();
    EXPECT_EQ(first.runs, 0);
    EXPECT_EQ(second.runs, 1);
    // A null argument keeps the one given before, so second runs again and reaches 2.
    task.Start(nullptr);
    task.Close();
    EXPECT_EQ(second.runs, 2);
    EXPECT_EQ(task.Argument(), &second);
}

TEST(WorkerThread, InitJoinsTheHeldThreadAndResetsTheTask)
{
    Job first, second;
    CWorkerThread task(waitingJob, &first);
    task.Start();
    first.go.set();
    // Init has to wait for the first procedure before it swaps procedure and argument;
    // first.finished is set only near the end of that run.
    task.Init(selfClosingJob, &second);
    EXPECT_TRUE(first.finished);
    EXPECT_FALSE(task.HasThread());
    EXPECT_EQ(task.ThreadId(), 0u);
    EXPECT_EQ(task.Argument(), &second);
    EXPECT_EQ(task.GetProcedure(), &selfClosingJob);

    task.Init(nullptr, &second);  // nothing to run
    task.Start();
    EXPECT_FALSE(task.HasThread());
}

TEST(WorkerThread, ProcedureClosingItsOwnTaskLetsItStartAgain)
{
    Job job;
    job.go.set();
    CWorkerThread task(selfClosingJob, &job);
    for (int run = 1; run <= 3; ++run) {
        task.Start();
        // The event resets itself when this wait gets through, so each round needs a signal from
        // its own run.
        ASSERT_TRUE(job.ended.waitFor(kLimit));
        EXPECT_FALSE(task.HasThread()) << "the job gave its thread up";
        EXPECT_EQ(job.runs, run);
    }
    task.Close();  // joins the last, self-closed thread
    EXPECT_EQ(task.ExitCode(), 3u);
}

TEST(WorkerThread, SetAffinityNeedsARunningThreadAndAValidMask)
{
    // A processor this process may use (a container may restrict the set).
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::optional<unsigned> cpu;
    // A DWORD mask has 32 bits, so only processors 0 to 31 can be named. The lowest allowed one is
    // taken; processor 3, for example, gives the mask 8.
    for (unsigned i = 0; i < 32 && !cpu; ++i)
        if (CPU_ISSET(i, &allowed))
            cpu = i;
    ASSERT_TRUE(cpu.has_value());
    const DWORD one = DWORD{1} << *cpu;
    const DWORD none = 0;

    Job job;
    CWorkerThread task(waitingJob, &job);
    EXPECT_FALSE(task.SetAffinity(&one)) << "no thread yet";
    task.Start();
    EXPECT_FALSE(task.SetAffinity(nullptr));
    EXPECT_FALSE(task.SetAffinity(&none));
    EXPECT_TRUE(task.SetAffinity(&one));

    cpu_set_t set;
    // The procedure still waits on go, so the thread is alive and its kernel id can be queried.
    ASSERT_EQ(sched_getaffinity(static_cast<pid_t>(task.ThreadId()), sizeof set, &set), 0);
    EXPECT_EQ(CPU_COUNT(&set), 1);
    EXPECT_TRUE(CPU_ISSET(*cpu, &set));
    job.go.set();
    task.Close();
    EXPECT_FALSE(task.SetAffinity(&one));
}
