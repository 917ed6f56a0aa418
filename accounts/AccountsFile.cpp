/*
 * Queues jobs onto one worker thread; a job that finds no open file tries to open it, so a failed
 * open is tried again by the next job.
 */
#include "accounts/AccountsFile.h"

AccountsFile::AccountsFile(std::string path, int busyTimeoutMs) : path(std::move(path)), busyTimeoutMs(busyTimeoutMs) {}

AccountsFile::~AccountsFile() {
    worker.Stop();
    open.reset();
}

void AccountsFile::Run(Job job) {
    worker.Run([this, job = std::move(job)] {
        std::string error;
        if (!open) {
            try {
                open = std::make_unique<Open>(path, busyTimeoutMs);
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        job(open.get(), error);
    });
}
